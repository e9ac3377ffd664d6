// The rules of a lost-property notice apart from any page: the description's check (10
// characters after trimming, blank and short told apart), the form's validity, the type's look
// in the form and in the report (case aside, an unknown value grey and untranslated), the
// delivery rule (the receiver, never the type), the branch choices (first of a repeated id
// wins), the form a stored notice fills, the wire's blank-as-none and the nested rows of a
// report reply.

#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "module/kayipesya/model/kayip_esya_rules.h"
#include "report/model/nested_items.h"

#include <QJsonArray>
#include <QTest>

using namespace kayipesya;

// The rules are free functions, so the tests call them directly, with no server, session or widget
// on screen. A function ending in _data supplies the rows for the test of the same name, and its
// columns have to match the QFETCH lines there in name and type.
class TestKayipEsyaRules : public QObject
{
    Q_OBJECT

private slots:
    void description_data()
    {
        // The error column holds the key of the message, or nothing when the text passes.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("nine") << "123456789"
                              << "aciklama_en_az_10_karakter";
        QTest::newRow("nine with spaces around") << "  123456789  "
                                                 << "aciklama_en_az_10_karakter";
        QTest::newRow("ten") << "1234567890"
                             << "";
        QTest::newRow("ten with spaces around") << "   1234567890 "
                                                << "";
        // Five digits, a space and four digits make ten: trimming touches the ends, and a space
        // inside counts as a character.
        QTest::newRow("inner spaces count") << "12345 6789"
                                            << "";
        // Four spaces are reported as empty and not as too short, so the blank check has to come
        // before the length check.
        QTest::newRow("blank") << "    "
                               << "aciklama_bos_olamaz";
        QTest::newRow("empty") << ""
                               << "aciklama_bos_olamaz";
        QTest::newRow("abc") << "abc"
                             << "aciklama_en_az_10_karakter";
    }
    void description()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(descriptionError(text).value_or(QString()), error);
        // With a type set, the description decides alone, so the form is valid exactly when there
        // is no error.
        QCOMPARE(isFormValid(kTypeKayip, text), error.isEmpty());
        // No type and an empty type are both refused, whatever the text, even for the rows whose
        // description passes.
        QVERIFY(!isFormValid(std::nullopt, text));
        QVERIFY(!isFormValid(QString(), text));
    }

    void typeLooks_data()
    {
        // The form and the report each have an icon and a label, while one colour serves both.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("formIcon");
        QTest::addColumn<QString>("formLabel");
        QTest::addColumn<QString>("reportIcon");
        QTest::addColumn<QString>("reportLabel");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("lost") << "kayip"
                              << "search"
                              << "kayip"
                              << "search"
                              << "kayip" << QColor(0xf4, 0x43, 0x36);
        QTest::newRow("found in capitals") << "BULUNDU"
                                           << "warning_amber"
                                           << "bulundu"
                                           << "warning_amber"
                                           << "bulundu" << QColor(0xff, 0x98, 0x00);
        QTest::newRow("handed back in capitals") << "TESLIMEDILDI"
                                                 << "handshake"
                                                 << "teslimedildi"
                                                 << "check"
                                                 << "teslim_edildi" << QColor(0x4c, 0xaf, 0x50);
        // A value outside the known types still gets an icon and a colour, but an empty label key,
        // since there is no text to translate.
        QTest::newRow("unknown") << "iptal"
                                 << "help"
                                 << ""
                                 << "help"
                                 << "" << QColor(0x9e, 0x9e, 0x9e);
    }
    void typeLooks()
    {
        QFETCH(QString, type);
        QFETCH(QString, formIcon);
        QFETCH(QString, formLabel);
        QFETCH(QString, reportIcon);
        QFETCH(QString, reportLabel);
        QFETCH(QColor, colour);
        const TypeLook form = ilanTipiLook(type);
        QCOMPARE(form.icon, formIcon);
        QCOMPARE(form.labelKey, formLabel);
        QCOMPARE(form.colour, colour);
        // The same value goes through both functions, so a type added to one and forgotten in the
        // other shows up as unknown here.
        const TypeLook shown = raporTipiLook(type);
        QCOMPARE(shown.icon, reportIcon);
        QCOMPARE(shown.labelKey, reportLabel);
        QCOMPARE(shown.colour, colour);
        // An unknown value names itself in the report, as it came.
        if (reportLabel.isEmpty())
            QCOMPARE(raporTipiText(type), type);
    }

    void threeTypesInOrder()
    {
        // The ids are collected in the order of the list, so the comparison covers the order of
        // the choices too.
        QStringList values;
        for (const widget::SDropDownModel &entry : ilanTipleri())
            values << entry.objectId;
        QCOMPARE(values, (QStringList{"kayip", "bulundu", "teslimedildi"}));
    }

    void deliveryFollowsTheReceiverOnly_data()
    {
        QTest::addColumn<QJsonObject>("notice");
        QTest::addColumn<bool>("delivered");
        // The first two rows are opposites: a lost notice with a receiver is delivered, and one
        // typed as handed back without a receiver is not. A rule that looked at the type would
        // fail both.
        QTest::newRow("lost with a receiver")
            << QJsonObject{{"type", "kayip"}, {"teslimAlanKisiAdi", "Ayşe"}} << true;
        QTest::newRow("handed back without one") << QJsonObject{{"type", "teslimedildi"}} << false;
        QTest::newRow("empty receiver")
            << QJsonObject{{"type", "bulundu"}, {"teslimAlanKisiAdi", ""}} << false;
        // A key that is there with null counts the same as a missing key or an empty name.
        QTest::newRow("null receiver")
            << QJsonObject{{"type", "bulundu"}, {"teslimAlanKisiAdi", QJsonValue()}} << false;
    }
    void deliveryFollowsTheReceiverOnly()
    {
        QFETCH(QJsonObject, notice);
        QFETCH(bool, delivered);
        QCOMPARE(isDelivered(notice), delivered);
    }

    void branchChoices_data()
    {
        QTest::addColumn<QList<core::ServerRecord>>("branches");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("labels");
        // An undefined name leaves the key out of the record altogether, which is how a row
        // describes a branch without a name.
        const auto branch = [](const char *id, QJsonValue name) {
            QJsonObject fields{{"objectId", QString::fromLatin1(id)}};
            if (!name.isUndefined())
                fields.insert("branchName", name);
            return core::ServerRecord(QStringLiteral("Sube"), fields);
        };
        // With no branch at all there is still one choice, the one for all branches, and it comes
        // first in each row.
        QTest::newRow("none") << QList<core::ServerRecord>() << QStringList{"hepsi"}
                              << QStringList{"tum_subeler"};
        // Three records give two branches: the second "a", named Başka, is dropped, and the order
        // of first appearance is kept.
        QTest::newRow("a repeated id keeps its first")
            << QList<core::ServerRecord>{branch("a", "Kadıköy"), branch("b", "Ataşehir"),
                                         branch("a", "Başka")}
            << QStringList{"hepsi", "a", "b"} << QStringList{"tum_subeler", "Kadıköy", "Ataşehir"};
        // A branch without an id could not be chosen and is left out, even though it has a name.
        // One without a name stays and gets a fixed text, which is not translated.
        QTest::newRow("no id, no name")
            << QList<core::ServerRecord>{branch("", "Boş"), branch("c", QJsonValue::Undefined)}
            << QStringList{"hepsi", "c"} << QStringList{"tum_subeler", "Unknown Branch"};
    }
    void branchChoices()
    {
        QFETCH(QList<core::ServerRecord>, branches);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, labels);
        QStringList gotIds, gotLabels;
        for (const widget::SDropDownModel &entry : subeler(branches)) {
            gotIds << entry.objectId;
            gotLabels << entry.label;
        }
        // The first expected label is a language key and is translated before comparing. The
        // others are names from the records and are compared as they are.
        labels.replace(0, core::Lang::txt(labels.first()));
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotLabels, labels);
    }

    void fillForEdit_data()
    {
        QTest::addColumn<QJsonObject>("notice");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("receiver");
        QTest::newRow("all there") << QJsonObject{{"type", "bulundu"},
                                                  {"description", "Mavi şişe bulundu"},
                                                  {"branchId", "subeMerkez"},
                                                  {"teslimAlanKisiAdi", "Ayşe"},
                                                  {"dosyaId", "d1"}}
                                   << "bulundu"
                                   << "subeMerkez"
                                   << "Ayşe";
        // The edit form needs one of the known types, so a value it does not know falls back to
        // kayip, as does a missing one in the next row.
        QTest::newRow("an unknown type fills as lost") << QJsonObject{{"type", "iptal"}} << "kayip"
                                                       << ""
                                                       << "";
        QTest::newRow("no type") << QJsonObject() << "kayip"
                                 << ""
                                 << "";
        // The match is exact here, unlike the looks above: there BULUNDU is taken as bulundu, here
        // it falls back to kayip.
        QTest::newRow("capitals are not the stored value")
            << QJsonObject{{"type", "BULUNDU"}} << "kayip"
            << ""
            << "";
    }
    void fillForEdit()
    {
        QFETCH(QJsonObject, notice);
        QFETCH(QString, type);
        QFETCH(QString, branch);
        QFETCH(QString, receiver);
        const IlanForm form = fillFormForEdit(notice);
        QCOMPARE(form.type, type);
        // A branch that is none reads as an empty string here, which is how the rows without a
        // branch write it.
        QCOMPARE(form.branchId.value_or(QString()), branch);
        QCOMPARE(form.teslimAlanKisiAdi, receiver);
        // Description and file id need no column, as they are compared with the notice itself. A
        // missing key reads as an empty string on both sides.
        QCOMPARE(form.description, notice.value("description").toString());
        QCOMPARE(form.dosyaId.value_or(QString()), notice.value("dosyaId").toString());
    }

    void blankIsNone()
    {
        // Spaces alone and a null string both give no value, not an empty string; this is what
        // lets a caller send null for them. Other text comes back trimmed.
        QCOMPARE(trimmedOrNone(QStringLiteral("   ")), std::nullopt);
        QCOMPARE(trimmedOrNone(QString()), std::nullopt);
        QCOMPARE(trimmedOrNone(QStringLiteral("  Ali  ")), std::optional<QString>("Ali"));
    }

    void nestedRows_data()
    {
        QTest::addColumn<QList<QJsonObject>>("items");
        QTest::addColumn<QStringList>("ids");
        // The same two rows are used in both wrapped shapes, so the first two cases must give the
        // same result.
        const QJsonArray inner{QJsonObject{{"objectId", "i1"}}, QJsonObject{{"objectId", "i2"}}};
        // The rows sit two levels down, under results and then items. The single outer object is
        // replaced by the two inside it, i1 and i2.
        QTest::newRow("results with items")
            << QList<QJsonObject>{QJsonObject{{"results", QJsonObject{{"items", inner}}}}}
            << QStringList{"i1", "i2"};
        QTest::newRow("items") << QList<QJsonObject>{QJsonObject{{"items", inner}}}
                               << QStringList{"i1", "i2"};
        // Objects that wrap nothing are rows already and pass through as they are.
        QTest::newRow("plain rows")
            << QList<QJsonObject>{QJsonObject{{"objectId", "r1"}}, QJsonObject{{"objectId", "r2"}}}
            << QStringList{"r1", "r2"};
        // A results key alone does not make an object a wrapper. Without items inside, the object
        // is kept as a row, so r1 is not lost.
        QTest::newRow("results without items stay rows")
            << QList<QJsonObject>{QJsonObject{{"objectId", "r1"}, {"results", QJsonObject()}}}
            << QStringList{"r1"};
        QTest::newRow("none") << QList<QJsonObject>() << QStringList();
    }
    void nestedRows()
    {
        QFETCH(QList<QJsonObject>, items);
        QFETCH(QStringList, ids);
        QStringList got;
        // The ids are gathered in the order of the result, so unwrapping has to keep the order of
        // the rows as well as their number.
        for (const QJsonObject &row : report::unwrapNestedItems(items))
            got << row.value("objectId").toString();
        QCOMPARE(got, ids);
    }
};

QTEST_MAIN(TestKayipEsyaRules)
#include "tst_kayipesya_rules.moc"
