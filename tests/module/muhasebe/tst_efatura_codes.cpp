// The e-invoice code tables: each table's own codes, the codes one table has and another has
// not, the fallback for unknown and missing codes, and the choice of the outgoing table by the
// document type.

#include "core/i18n/lang.h"
#include "module/muhasebe/constants/efatura_constants.h"

#include <QTest>

using muhasebe::EFaturaConstants;
using Code = EFaturaConstants::Code;

// The tables are reached through static functions, so there is no setup or cleanup. Outgoing codes
// run as data rows because the document type matters there, while the other tables are checked
// directly.
class TestEFaturaCodes : public QObject
{
    Q_OBJECT
private slots:
    void outgoing_data()
    {
        QTest::addColumn<QString>("documentType");
        QTest::addColumn<Code>("code");
        QTest::addColumn<QString>("label");
        // Packed as alpha, red, green and blue, so the leading FF means opaque. The test compares
        // with rgba(), which includes the alpha.
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QString>("icon");
        QTest::newRow("61 e-invoice")
            << "eInvoice" << Code(61) << "Onaylanıyor" << 0xFFFF9800u << "pending";
        // The same code with the other document type has to fall back to label, grey and info icon
        // together, not borrow the e-invoice entry.
        QTest::newRow("61 e-archive")
            << "eArchive" << Code(61) << "Bilinmeyen" << 0xFF9E9E9Eu << "info";
        // This known code has the same grey as the fallback, so the label and the icon are what
        // tell the two apart.
        QTest::newRow("100 e-archive")
            << "eArchive" << Code(100) << "e-Arşiv İptal" << 0xFF9E9E9Eu << "block";
        QTest::newRow("100 e-invoice")
            << "eInvoice" << Code(100) << "Bilinmeyen" << 0xFF9E9E9Eu << "info";
        QTest::newRow("99 e-invoice")
            << "eInvoice" << Code(99) << "e-Fatura İptal" << 0xFF9E9E9Eu << "block";
        QTest::newRow("99 e-archive")
            << "eArchive" << Code(99) << "Bilinmeyen" << 0xFF9E9E9Eu << "info";
        // A type that is neither of the two electronic ones must still find an entry, not the
        // fallback.
        QTest::newRow("20 paper reads the e-invoice table")
            << "paper" << Code(20) << "Kuyruk" << 0xFF2196F3u << "queue";
        QTest::newRow("50 e-archive shared")
            << "eArchive" << Code(50) << "GİB'e İletildi" << 0xFF03A9F4u << "cloud_done";
        // Code() is a missing code, which is not the same as Code(0), and must be handled without
        // reading a value from it.
        QTest::newRow("null e-invoice")
            << "eInvoice" << Code() << "Bilinmeyen" << 0xFF9E9E9Eu << "info";
        QTest::newRow("null e-archive")
            << "eArchive" << Code() << "Bilinmeyen" << 0xFF9E9E9Eu << "info";
    }

    void outgoing()
    {
        QFETCH(QString, documentType);
        QFETCH(Code, code);
        QFETCH(QString, label);
        QFETCH(QRgb, colour);
        QFETCH(QString, icon);
        QCOMPARE(EFaturaConstants::gidenStatusLabel(documentType, code), label);
        QCOMPARE(EFaturaConstants::gidenStatusColor(documentType, code).rgba(), colour);
        QCOMPARE(EFaturaConstants::gidenStatusIcon(documentType, code), icon);
    }

    void incoming()
    {
        // This label follows the user's language, so it is compared with the catalogue and not
        // with a fixed text.
        QCOMPARE(EFaturaConstants::getGelenStatusLabel(90), core::Lang::txt("iade"));
        QCOMPARE(EFaturaConstants::getGelenStatusColor(90).rgba(), 0xFF9C27B0u);
        QCOMPARE(EFaturaConstants::getGelenStatusIcon(90), QStringLiteral("undo"));
        QCOMPARE(EFaturaConstants::getGelenStatusLabel(0), QStringLiteral("Bilinmeyen"));
        QCOMPARE(EFaturaConstants::getGelenStatusLabel(Code()), QStringLiteral("Bilinmeyen"));
        // 20 is a known code in the outgoing table, so the fallback here shows that incoming codes
        // are looked up separately.
        QCOMPARE(EFaturaConstants::getGelenStatusIcon(20), QStringLiteral("info"));
    }

    void typeAndProfile()
    {
        QCOMPARE(EFaturaConstants::getTipTypeLabel(3), QStringLiteral("İstisna"));
        QCOMPARE(EFaturaConstants::getTipTypeColor(8).rgba(), 0xFF00BCD4u);
        // These two tables answer an unknown code with a dash, not with Bilinmeyen as the status
        // tables do.
        QCOMPARE(EFaturaConstants::getTipTypeLabel(0), QStringLiteral("-"));
        QCOMPARE(EFaturaConstants::getTipTypeIcon(0), QStringLiteral("description"));
        QCOMPARE(EFaturaConstants::getTypeLabel(1), QStringLiteral("Ticari"));
        // 4 has no entry in this table, so it must give the dash and the neutral grey.
        QCOMPARE(EFaturaConstants::getTypeLabel(4), QStringLiteral("-"));
        QCOMPARE(EFaturaConstants::getTypeColor(4).rgba(), 0xFF9E9E9Eu);
        QCOMPARE(EFaturaConstants::getTypeIcon(3), QStringLiteral("luggage"));
    }
};

QTEST_MAIN(TestEFaturaCodes)
#include "tst_efatura_codes.moc"
