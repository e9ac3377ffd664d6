// The rules of the VIP, loyalty, blacklist and tag pages as tables: the phone cell and chat
// address, counts read from the wire, tag kinds, the VIP search, the blacklist split, what may
// become a tag, and what a tag save sends (tags of other kinds included, as loaded).

#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/model/sadakat/sadakat_rules.h"

#include <QJsonArray>
#include <QTest>

using namespace crm;

// Plain values go in and come out, with no server, window or sign-in, so a failing row points at
// the rule itself.
class TestSadakatRules : public QObject
{
    Q_OBJECT

private slots:
    void chatAddresses_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("address");
        const QString base = QStringLiteral("https://wa.me/");
        // The shown text stays exactly as stored, while the address keeps only digits behind a
        // plus: the leading zero of 0532 is replaced by +90.
        QTest::newRow("national with zero and spaces")
            << "0532 123 45 67"
            << "0532 123 45 67" << base + "%2B905321234567";
        // A number that already begins with 90 only gains the plus; the country code is not added
        // a second time.
        QTest::newRow("country code without plus") << "905321234567"
                                                   << "905321234567" << base + "%2B905321234567";
        // A leading plus means the country code is already there, so 49 stays and no 90 is put
        // before it.
        QTest::newRow("own country code kept") << "+49 151 2345678"
                                               << "+49 151 2345678" << base + "%2B491512345678";
        // Only one zero is dropped and +90 goes before the remaining 0532. Two zeros are not read
        // as an international prefix.
        QTest::newRow("two leading zeros lose one") << "00532"
                                                    << "00532" << base + "%2B900532";
        QTest::newRow("written with brackets and dashes")
            << "(0532) 123-45-67"
            << "(0532) 123-45-67" << base + "%2B905321234567";
        // What is left of a prefix alone counts as no number, and so does the shorter +9 below. An
        // empty shown text marks such rows.
        QTest::newRow("bare +90 is no number") << "+90"
                                               << ""
                                               << "";
        QTest::newRow("bare +9 is no number") << "+9"
                                              << ""
                                              << "";
    }
    void chatAddresses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, address);
        QCOMPARE(shownPhone(stored), shown);
        // With no number to show there is no address to compare, so the address column of these
        // rows is not used.
        if (shown.isEmpty())
            return;
        QCOMPARE(whatsappAddress(QStringLiteral("https://wa.me/"), stored).toString(), address);
    }

    // Every value goes through both the count and the kind rule, so each row states both results:
    // HOBI counts as 0, and the text 12 has no kind.
    void countsAndKinds_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("kind");
        QTest::newRow("text 12") << QJsonValue("12") << 12 << "";
        QTest::newRow("text abc") << QJsonValue("abc") << 0 << "";
        QTest::newRow("number") << QJsonValue(7) << 7 << "";
        // A default QJsonValue is null, not undefined, so this row stands for a null on the wire.
        QTest::newRow("missing") << QJsonValue() << 0 << "";
        // The kind comes back in lower case, the form the other rules compare with.
        QTest::newRow("HOBI in capitals") << QJsonValue("HOBI") << 0 << "hobi";
        QTest::newRow("interest") << QJsonValue("ilgialani") << 0 << "ilgialani";
        QTest::newRow("x") << QJsonValue("x") << 0 << "";
    }
    void countsAndKinds()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, count);
        QFETCH(QString, kind);
        QCOMPARE(wholeCount(value), count);
        QCOMPARE(etiketKind(value), kind);
        // The label is a dash exactly when the kind is empty, so an unknown kind such as x must
        // not show its raw text.
        QCOMPARE(etiketKindLabel(value) == QLatin1String("-"), kind.isEmpty());
    }

    void vipSearchMatchesAnywhereWithoutCase()
    {
        // The third row has no name. It matches no search text but must survive an empty search,
        // which returns the list unchanged.
        const QList<QJsonObject> rows{{{"customername", "Ayşe Yılmaz"}},
                                      {{"customername", "MEHMET AYDIN"}},
                                      {},
                                      {{"customername", "Can Ay"}}};
        // Finds Ayşe Yılmaz, MEHMET AYDIN and Can Ay: at the start, in the middle and at the end
        // of the name, in either case.
        QCOMPARE(vipSearch(rows, "ay").size(), 3);
        QCOMPARE(vipSearch(rows, "AYDIN").first().value("customername"),
                 QJsonValue("MEHMET AYDIN"));
        QCOMPARE(vipSearch(rows, "zz"), QList<QJsonObject>());
        QCOMPARE(vipSearch(rows, ""), rows);
        // Levels above 5 are cut to 5, and a row without a level counts as 0.
        QCOMPARE(vipLevel({{"vipLevel", 9}}), 5);
        QCOMPARE(vipLevel({}), 0);
    }

    void blacklistSplitsByRemove()
    {
        // Leaves the field out only for an undefined value. QJsonValue() is null, so the third
        // entry below carries a remove field holding null.
        const auto entry = [](QJsonValue remove) {
            QJsonObject fields{{"reason", "r"}};
            if (!remove.isUndefined())
                fields.insert("remove", remove);
            return core::ServerRecord("KaraListe", fields);
        };
        const KaraListeSplit split = splitKaraListe(
            {entry(true), entry(false), entry(QJsonValue()), entry("true"), entry(false)});
        // Only real booleans decide. Of the five entries the two with false are in force and the
        // one with true is removed; null and the text "true" land in neither list.
        QCOMPARE(split.inForce.size(), 2);
        QCOMPARE(split.removed.size(), 1);
    }

    // An empty refusal means that the text may be added. The others are the keys of the expected
    // messages, and a blank text gets a different one for each kind.
    void tagRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("another case of a hobby") << kEtiketHobi << "yüzme"
                                                 << "bu_hobi_zaten_ekli";
        QTest::newRow("trimmed like a hobby") << kEtiketHobi << "  Yüzme "
                                              << "bu_hobi_zaten_ekli";
        QTest::newRow("blank hobby") << kEtiketHobi << "   "
                                     << "hobi_bos_olamaz";
        QTest::newRow("blank interest") << kEtiketIlgiAlani << ""
                                        << "ilgi_alani_bos_olamaz";
        // Each kind is checked against its own list, so a text already stored as a hobby is still
        // free as an interest.
        QTest::newRow("a hobby's text as an interest") << kEtiketIlgiAlani << "Yüzme"
                                                       << "";
        QTest::newRow("new hobby") << kEtiketHobi << "Koşu"
                                   << "";
    }
    void tagRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        // The one stored tag is a hobby in capitals, which makes yüzme a duplicate only if case is
        // ignored, Turkish letters included. The list of interests stays empty.
        const EtiketSet set = splitEtiketler(
            {QJsonObject{{"etiketTipi", "hobi"}, {"etiket", "YÜZME"}, {"objectId", "e1"}}});
        const QList<EtiketModel> &list = kind == kEtiketHobi ? set.hobiler : set.ilgiAlanlari;
        QCOMPARE(etiketRefusal(list, kind, text).value_or(QString()), refusal);
    }

    void saveSendsOtherKindsBackAsLoaded()
    {
        EtiketSet set = splitEtiketler(
            {QJsonObject{{"etiketTipi", "muzik"}, {"etiket", "Caz"}, {"objectId", "e0"}},
             QJsonObject{{"etiketTipi", "ilgialani"}, {"etiket", "Okuma"}, {"objectId", "e1"}},
             QJsonObject{{"etiketTipi", "hobi"}, {"etiket", "Koşu"}, {"objectId", "e2"}},
             QJsonObject{{"etiket", "Tipsiz"}}});
        // Both the muzik tag and the entry without any type are kept here. Dropping either would
        // lose it at the next save, which sends the whole set.
        QCOMPARE(set.others.size(), 2);
        set.hobiler.append({kEtiketHobi, "Yüzme"});
        const QJsonArray body = etiketSaveBody(set);
        // Four loaded entries and one added. The order is hobbies, interests, then the others,
        // whatever the load order was: Caz was loaded first and goes out fourth.
        QCOMPARE(body.size(), 5);
        QCOMPARE(body.at(0).toObject(), (QJsonObject{{"type", "hobi"}, {"value", "Koşu"}}));
        QCOMPARE(body.at(1).toObject(), (QJsonObject{{"type", "hobi"}, {"value", "Yüzme"}}));
        QCOMPARE(body.at(2).toObject(), (QJsonObject{{"type", "ilgialani"}, {"value", "Okuma"}}));
        QCOMPARE(body.at(3).toObject(), (QJsonObject{{"type", "muzik"}, {"value", "Caz"}}));
        // The id stays with the tag in memory, yet the body carries only type and value.
        QCOMPARE(set.hobiler.first().objectId, std::optional<QString>("e2"));
        QVERIFY(!body.at(0).toObject().contains("objectId"));
    }

    void optionListsSendTheirIds()
    {
        const QList<SadakatOption> weekly = thresholdOptions(QStringLiteral("gun_ve_uzeri"));
        QCOMPARE(weekly.size(), 8);
        // The first option has an empty id, and choosing it yields an empty string. That must stay
        // distinct from the nullopt below, which means nothing was chosen.
        QCOMPARE(chosenValue(weekly.first()), std::optional<QString>(QString()));
        QCOMPARE(chosenValue(weekly.at(5)), std::optional<QString>("5"));
        QCOMPARE(chosenValue(std::nullopt), std::nullopt);
        // Both the ids and their positions in the list are fixed here.
        QCOMPARE(conditionOptions().at(1).id, QStringLiteral("OR"));
        QCOMPARE(subscriptionOptions().at(2).id, QStringLiteral("pasif"));
    }
};

QTEST_MAIN(TestSadakatRules)
#include "tst_sadakat_rules.moc"
