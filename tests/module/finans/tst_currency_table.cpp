// The currency table: its 156 rows and their shared symbols, the symbol of a code (case folded,
// a missing code as the lira, an unknown code as itself rather than a lira sign), and symbols of
// right-to-left scripts kept in their own order beside an amount.
#include "module/finans/model/currency_table.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QTextLayout>

using finans::CurrencyEntity;

namespace {

const QString kLira = QStringLiteral("\u20BA");
const QString kBhd = QStringLiteral(".\u062F.\u0628");

QString iconOfRow(const core::ServerRecord &row)
{
    return row.get(QStringLiteral("icon")).toString();
}

//! The visual middle of each character of `text` laid out on one line of the given direction;
//! zero-width direction marks get none.
QList<std::optional<qreal>> visualCentres(const QString &text, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(2000);
    layout.endLayout();
    // The character under each x, sampled finely across the line: a character's middle is the
    // mean of the places where it is hit.
    QList<qreal> sum(text.size(), 0);
    QList<int> hits(text.size(), 0);
    const QRectF drawn = line.naturalTextRect();
    for (qreal x = drawn.left() + 0.125; x < drawn.right(); x += 0.25) {
        const int at = line.xToCursor(x, QTextLine::CursorOnCharacter);
        if (at >= 0 && at < text.size()) {
            sum[at] += x;
            ++hits[at];
        }
    }
    QList<std::optional<qreal>> centres;
    for (qsizetype i = 0; i < text.size(); ++i)
        centres.append(hits.at(i) ? std::optional<qreal>(sum.at(i) / hits.at(i)) : std::nullopt);
    return centres;
}

} // namespace

class TestCurrencyTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Upper-casing must not follow the locale: Turkish would make "i" into "İ".
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // 156 rows in code order, each a "Currency" record with code, Turkish name and symbol;
    // 89 distinct symbols.
    void theTable()
    {
        const QStringList expected = QStringLiteral("AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM "
                                                    "BBD BDT BGN BHD BIF BMD BND BOB BRL BSD "
                                                    "BTN BWP BYN BZD CAD CDF CHF CLP CNY COP CRC "
                                                    "CUP CVE CZK DJF DKK DOP DZD EGP ERN ETB "
                                                    "EUR FJD FKP GBP GEL GHS GIP GMD GNF GTQ GYD "
                                                    "HKD HNL HRK HTG HUF IDR ILS INR IQD IRR "
                                                    "ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD "
                                                    "KYD KZT LAK LBP LKR LRD LSL LYD MAD MDL "
                                                    "MGA MKD MMK MNT MOP MRU MUR MVR MWK MXN MYR "
                                                    "MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN "
                                                    "PGK PHP PKR PLN PYG QAR RON RSD RUB RWF SAR "
                                                    "SBD SCR SDG SEK SGD SHP SLL SOS SRD SSP "
                                                    "STN SVC SYP SZL THB TJS TMT TND TOP TRY TTD "
                                                    "TWD TZS UAH UGX USD UYU UZS VES VND VUV "
                                                    "WST XAF XCD XOF XPF YER ZAR ZMW ZWL")
                                         .split(u' ');
        const QList<core::ServerRecord> &rows = CurrencyEntity::currencies();
        QStringList codes;
        QSet<QString> symbols;
        for (const core::ServerRecord &row : rows) {
            const QString code = row.get(QStringLiteral("code")).toString();
            codes.append(code);
            QCOMPARE(row.className(), QStringLiteral("Currency"));
            QCOMPARE(row.fields().size(), 3);
            QVERIFY2(!row.get(QStringLiteral("name")).toString().isEmpty(), qPrintable(code));
            QVERIFY2(!iconOfRow(row).isEmpty(), qPrintable(code));
            QCOMPARE(CurrencyEntity::getIcon(code), iconOfRow(row));
            symbols.insert(iconOfRow(row));
        }
        QCOMPARE(codes.size(), 156);
        QCOMPARE(codes, expected);
        QCOMPARE(symbols.size(), 89);
    }

    // Every symbol that several codes share, with exactly those codes; every other symbol
    // belongs to one code alone.
    void sharedSymbols()
    {
        const QMap<QString, QString> groups{
            {QStringLiteral("$"),
             QStringLiteral("ARS AUD BBD BMD BND BSD BZD CAD CLP COP CUP CVE DOP FJD GYD HKD JMD "
                            "KYD LRD MXN NAD NZD SBD SGD SRD SVC TTD USD UYU XCD ZWL")},
            {QStringLiteral("Fr"), QStringLiteral("BIF CDF CHF DJF GNF KMF RWF XAF XOF XPF")},
            {QStringLiteral("\u00A3"), QStringLiteral("EGP FKP GBP GIP SDG SHP SSP SYP")},
            {QStringLiteral("L"), QStringLiteral("ALL HNL LSL MDL SZL")},
            {QStringLiteral("kr"), QStringLiteral("DKK ISK NOK SEK")},
            {QStringLiteral("Sh"), QStringLiteral("KES SOS TZS UGX")},
            {QStringLiteral("\u20A8"), QStringLiteral("MUR NPR PKR SCR")},
            {QStringLiteral("\u0192"), QStringLiteral("ANG AWG")},
            {QStringLiteral("P"), QStringLiteral("BWP MOP")},
            {QStringLiteral("Br"), QStringLiteral("BYN ETB")},
            {QStringLiteral("\u00A5"), QStringLiteral("CNY JPY")},
            {QStringLiteral("\u20A9"), QStringLiteral("KPW KRW")},
            {QStringLiteral("\uFDFC"), QStringLiteral("IRR SAR YER")},
            {QStringLiteral("T$"), QStringLiteral("TOP WST")},
        };
        QMap<QString, QStringList> codesBySymbol;
        for (const core::ServerRecord &row : CurrencyEntity::currencies())
            codesBySymbol[iconOfRow(row)].append(row.get(QStringLiteral("code")).toString());
        for (auto it = codesBySymbol.constBegin(); it != codesBySymbol.constEnd(); ++it) {
            const QString expected = groups.value(it.key());
            if (expected.isEmpty())
                QVERIFY2(it->size() == 1, qPrintable(it->join(u' ') + u' ' + it.key()));
            else
                QCOMPARE(it->join(u' '), expected);
        }
        for (const QString &symbol : groups.keys())
            QVERIFY2(codesBySymbol.contains(symbol), qPrintable(symbol));
    }

    void getIcon_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("icon");
        QTest::newRow("upper case") << "USD"
                                    << "$";
        QTest::newRow("lower case") << "usd"
                                    << "$";
        QTest::newRow("mixed case") << "uSd"
                                    << "$";
        QTest::newRow("lower case under a Turkish locale") << "iqd"
                                                           << "\u0639.\u062F";
        QTest::newRow("lira") << "TRY" << kLira;
        QTest::newRow("euro") << "eur"
                              << "\u20AC";
        QTest::newRow("manat") << "AZN"
                               << "\u20BC";
        QTest::newRow("null code") << QString() << kLira;
        QTest::newRow("empty code") << "" << kLira;
        QTest::newRow("BHD begins with a full stop") << "BHD" << kBhd;
        QTest::newRow("BHD in lower case") << "bhd" << kBhd;
        QTest::newRow("MAD ends with a full stop") << "MAD"
                                                   << "\u062F.\u0645.";
        QTest::newRow("AED") << "AED"
                             << "\u062F.\u0625";
        QTest::newRow("OMR") << "OMR"
                             << "\u0631.\u0639.";
        QTest::newRow("SAR") << "SAR"
                             << "\uFDFC";
        QTest::newRow("IRR shares SAR's") << "IRR"
                                          << "\uFDFC";
        QTest::newRow("YER shares SAR's") << "yer"
                                          << "\uFDFC";
        QTest::newRow("MVR: one Thaana letter") << "MVR"
                                                << "\u0783";
        QTest::newRow("TJS: Cyrillic") << "TJS"
                                       << "\u0405\u041C";
        QTest::newRow("RSD") << "RSD"
                             << "\u0434\u0438\u043D.";
        QTest::newRow("VES") << "VES"
                             << "Bs.S";
        QTest::newRow("BOB") << "BOB"
                             << "Bs.";
        QTest::newRow("PEN") << "PEN"
                             << "S/.";
        QTest::newRow("TOP") << "TOP"
                             << "T$";
        QTest::newRow("XAF") << "XAF"
                             << "Fr";
        // A foreign amount must not be shown as lira: an unknown code is shown as itself.
        QTest::newRow("unknown code shows itself") << "XYZ"
                                                   << "XYZ";
        QTest::newRow("unknown code, folded") << "xbt"
                                              << "XBT";
        QTest::newRow("untrimmed code is not found") << " USD"
                                                     << " USD";
        QTest::newRow("longer text is not found") << "USDT"
                                                  << "USDT";
    }
    void getIcon()
    {
        QFETCH(QString, code);
        QFETCH(QString, icon);
        QCOMPARE(CurrencyEntity::getIcon(code), icon);
    }

    // BHD's four code points, in stored order, whatever the case of the code.
    void bhdCodePoints()
    {
        const QList<char16_t> expected{0x002E, 0x062F, 0x002E, 0x0628};
        for (const QString &code : {QStringLiteral("BHD"), QStringLiteral("bhd")}) {
            const QString icon = CurrencyEntity::getIcon(code);
            QList<char16_t> units;
            for (const QChar c : icon)
                units.append(c.unicode());
            QCOMPARE(units, expected);
        }
    }

    // An amount followed by a right-to-left symbol, in a line of either direction: the symbol's
    // characters read right to left in their stored order (BHD's opening full stop at its right
    // end, MAD's closing one at its left end), the digits read left to right, and neither is
    // pulled into the other.
    void rightToLeftSymbolsKeepTheirOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        for (const char *code : {"BHD", "MAD", "AED", "OMR", "IQD"}) {
            QTest::addRow("%s, left-to-right line", code)
                << QString::fromLatin1(code) << Qt::LeftToRight;
            QTest::addRow("%s, right-to-left line", code)
                << QString::fromLatin1(code) << Qt::RightToLeft;
        }
    }
    void rightToLeftSymbolsKeepTheirOrder()
    {
        QFETCH(QString, code);
        QFETCH(Qt::LayoutDirection, direction);
        const QString amount = QStringLiteral("1.250,50");
        const QString icon = CurrencyEntity::getIcon(code);
        const QString text = CurrencyEntity::withIcon(amount, code);
        QVERIFY(text.startsWith(amount));
        const qsizetype iconAt = text.indexOf(icon, amount.size());
        QVERIFY(iconAt >= amount.size());

        const QList<std::optional<qreal>> centres = visualCentres(text, direction);
        QList<qreal> amountX;
        QList<qreal> iconX;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool isMark = i >= amount.size() && (i < iconAt || i >= iconAt + icon.size());
            if (isMark)
                continue;
            QVERIFY2(centres.at(i).has_value(), qPrintable(QString::number(i)));
            if (i < amount.size())
                amountX.append(*centres.at(i));
            else
                iconX.append(*centres.at(i));
        }
        for (qsizetype i = 1; i < amountX.size(); ++i)
            QVERIFY2(amountX.at(i) > amountX.at(i - 1),
                     qPrintable(QStringLiteral("the amount reads left to right: %1")
                                    .arg(QString::number(amountX.at(i - 1)) + u' ' +
                                         QString::number(amountX.at(i)))));
        for (qsizetype i = 1; i < iconX.size(); ++i)
            QVERIFY2(iconX.at(i) < iconX.at(i - 1), "the symbol reads right to left");
        const auto [amountMin, amountMax] = std::minmax_element(amountX.begin(), amountX.end());
        const auto [iconMin, iconMax] = std::minmax_element(iconX.begin(), iconX.end());
        // The symbol follows the amount in the line's reading direction.
        if (direction == Qt::LeftToRight)
            QVERIFY(*iconMin > *amountMax);
        else
            QVERIFY(*iconMax < *amountMin);
    }

    // Latin symbols and unknown codes go straight after the amount, without direction marks.
    void withIconLatin()
    {
        QCOMPARE(CurrencyEntity::withIcon(QStringLiteral("0,00"), QStringLiteral("USD")),
                 QStringLiteral("0,00$"));
        QCOMPARE(CurrencyEntity::withIcon(QStringLiteral("0,00"), QString()),
                 QStringLiteral("0,00") + kLira);
        QCOMPARE(CurrencyEntity::withIcon(QStringLiteral("0,00"), QStringLiteral("xyz")),
                 QStringLiteral("0,00XYZ"));
    }
};

QTEST_MAIN(TestCurrencyTable)
#include "tst_currency_table.moc"
