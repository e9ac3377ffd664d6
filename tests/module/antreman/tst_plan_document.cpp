// The training plan document's rules as tables: row bodies (timed rows without sets, blank
// optional values left out, " 4 " read as 4, "4.5" and letters refused, a range kept), the order
// body and where a dragged row ends, the read-only rule of both modes, the plan information and
// creation bodies with their refusals, plan length, progress colours and the tab split on a fixed
// clock, the ended label, the row card's chips, template search, paging and the form fill.

#include "core/i18n/lang.h"
#include "module/antreman/model/plan_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace antreman;

namespace {

// Comparing serialised text instead of parsed objects makes the key order and the difference
// between the number 3 and the string "3" part of each expectation. A parsed QJsonObject would
// lose the order, as it sorts its keys.
QString bodyText(const core::OrderedJsonObject &body)
{
    return QString::fromUtf8(body.toJson());
}

// Noon leaves room on both sides of the clock: an hour earlier is still the same calendar day,
// which the same-day cases below depend on. The value is in local time, the default of this
// constructor.
const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0));

// Writes both instants in UTC with milliseconds, so the strings end in Z and name the same moment
// whatever time zone the test machine runs in.
QJsonObject planBetween(const QDateTime &start, const QDateTime &end)
{
    return {{"startDate", start.toUTC().toString(Qt::ISODateWithMs)},
            {"expiryDate", end.toUTC().toString(Qt::ISODateWithMs)}};
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once per row, so the column names and
// types must match the QFETCH lines there.
class TestPlanDocument : public QObject
{
    Q_OBJECT

private slots:
    // A row fills either the body or the refusal and leaves the other empty. The expected bodies
    // all end in "sira":3 because rowBodies passes the fixed position 3.
    void rowBodies_data()
    {
        QTest::addColumn<bool>("timed");
        // All eight entries must be present even when blank, since rowBodies reads the list by
        // index from 0 to 7.
        QTest::addColumn<QStringList>(
            "typed"); // sets, reps, duration, weight, speed, incline, value, rest
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("refusal");
        // Sets, repetitions and weight are typed here as well, yet none of them reaches the body:
        // the timed flag decides the shape, not which inputs are filled. The duration is trimmed
        // but stays a string.
        QTest::newRow("timed without sets")
            << true << QStringList{"3", "12", " 30 ", "40", "", "", "", ""}
            << R"({"hareketId":"h1","sure":"30","sira":3})"
            << "";
        // Sets become a JSON number, while the range and the weight stay text, so the comma in
        // "12,5" survives. A speed of one space and a rest of two spaces count as blank and get no
        // key.
        QTest::newRow("blank optional keys left out")
            << false << QStringList{" 4 ", "8-12", "", "12,5", " ", "", "", "  "}
            << R"({"hareketId":"h1","setSayisi":4,"tekrarSayisi":"8-12","agirlik":"12,5","sira":3})"
            << "";
        // Fixes the key order for a full row, with the position last. The seventh input goes out
        // under the key zorluk.
        QTest::newRow("every optional value")
            << false << QStringList{"3", "10", "", "50", "5", "10", "7", " 60 "}
            << R"({"hareketId":"h1","setSayisi":3,"tekrarSayisi":"10","agirlik":"50","hiz":"5","egim":"10","zorluk":"7","mola":"60","sira":3})"
            << "";
        // Rest is kept in a timed body, unlike the weight typed in the first row. The blank sets
        // and repetitions cause no refusal here.
        QTest::newRow("timed rest") << true << QStringList{"", "", "20", "", "", "", "", "45"}
                                    << R"({"hareketId":"h1","sure":"20","mola":"45","sira":3})"
                                    << "";
        // A fraction is refused, not cut down to 4. Reading is more lenient: cardChips expects a
        // stored 3.7 to be shown as 3.
        QTest::newRow("sets 4.5") << false << QStringList{"4.5", "10", "", "", "", "", "", ""} << ""
                                  << "set_sayisi_tam_sayi";
        QTest::newRow("sets letters")
            << false << QStringList{"dört", "10", "", "", "", "", "", ""} << ""
            << "set_sayisi_tam_sayi";
        // Zero is a whole number but gets the same refusal as letters do.
        QTest::newRow("sets 0") << false << QStringList{"0", "10", "", "", "", "", "", ""} << ""
                                << "set_sayisi_tam_sayi";
        // Blank has its own message, so it has to be told apart from text that fails to parse as a
        // number.
        QTest::newRow("sets blank")
            << false << QStringList{"  ", "10", "", "", "", "", "", ""} << ""
            << "set_sayisi_girin";
        QTest::newRow("repetitions blank")
            << false << QStringList{"3", " ", "", "", "", "", "", ""} << ""
            << "tekrar_sayisi_girin";
        // Filled sets and repetitions do not make up for a missing duration once the row is timed.
        QTest::newRow("duration blank")
            << true << QStringList{"3", "10", "  ", "", "", "", "", ""} << ""
            << "sure_girin";
    }
    void rowBodies()
    {
        QFETCH(bool, timed);
        QFETCH(QStringList, typed);
        QFETCH(QString, body);
        QFETCH(QString, refusal);
        // Aggregate initialisation goes by position, so reordering the members of RowInputs would
        // silently shift these values into the wrong fields.
        const RowInputs inputs{typed[0], typed[1], typed[2], typed[3],
                               typed[4], typed[5], typed[6], typed[7]};
        const RowBodyResult result = rowBody(QStringLiteral("h1"), timed, inputs, 3);
        QCOMPARE(result.refusal, refusal);
        // A refused row has no expected body; the refusal key alone is compared.
        if (refusal.isEmpty())
            QCOMPARE(bodyText(result.body), body);
    }

    void editStartsFromTheRow()
    {
        // Mixes stored numbers and strings on purpose: 3 becomes "3" and 12.5 becomes "12.5" with
        // a dot, ready for text inputs. The absent duration must come back empty, not as "0".
        const RowInputs inputs = rowInputsOf(
            {{"setSayisi", 3}, {"tekrarSayisi", "8-12"}, {"agirlik", 12.5}, {"mola", "60"}});
        QCOMPARE(inputs.setSayisi, QStringLiteral("3"));
        QCOMPARE(inputs.tekrarSayisi, QStringLiteral("8-12"));
        QCOMPARE(inputs.agirlik, QStringLiteral("12.5"));
        QCOMPARE(inputs.mola, QStringLiteral("60"));
        QVERIFY(inputs.sure.isEmpty());
    }

    void orderAndDrags()
    {
        // An empty order still sends the rows key with an empty array.
        QCOMPARE(bodyText(orderBody({})), QStringLiteral(R"({"rows":[]})"));
        // Positions count from 1, and each id is the key of its own small object inside the array.
        QCOMPARE(bodyText(orderBody({"C", "A", "B"})),
                 QStringLiteral(R"({"rows":[{"C":1},{"A":2},{"B":3}]})"));
        // The first of three dragged behind the last ends at position 2.
        QCOMPARE(reorderTarget(0, 3, 3), std::optional<int>(2));
        // The second argument is the gap the row is dropped into, counted before the row is taken
        // out. Moving up needs no correction, so gap 0 gives index 0; moving down loses one, as 3
        // - 1 = 2 above.
        QCOMPARE(reorderTarget(2, 0, 3), std::optional<int>(0));
        // Gaps 1 and 2 are the two sides of row 1 itself, so both drops leave the order as it is
        // and yield no target.
        QCOMPARE(reorderTarget(1, 1, 3), std::nullopt);
        QCOMPARE(reorderTarget(1, 2, 3), std::nullopt);
        // A gap past the end counts as the end: 9 is limited to 3, which gives 2 after the row is
        // taken out. A source row outside the list yields nothing instead.
        QCOMPARE(reorderTarget(0, 9, 3), std::optional<int>(2));
        QCOMPARE(reorderTarget(5, 0, 3), std::nullopt);
    }

    void readOnly_data()
    {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("template complete") << false << "orta"
                                           << "kilo verme"
                                           << "hepsi" << false;
        // Gender is required for a template but not for a member's plan, as this row and the next
        // show with otherwise equal values.
        QTest::newRow("template without gender") << false << "orta"
                                                 << "kilo verme"
                                                 << "" << true;
        QTest::newRow("member plan without gender") << true << "orta"
                                                    << "kilo verme"
                                                    << "" << false;
        // The match is case-sensitive, so "ORTA" finds no choice although "orta" exists.
        QTest::newRow("member plan, unknown level") << true << "ORTA"
                                                    << "kilo verme"
                                                    << "erkek" << true;
        // The stored goal is written with a space; the form with an underscore is not accepted as
        // a value.
        QTest::newRow("goal label as value") << true << "orta"
                                             << "kilo_verme"
                                             << "erkek" << true;
        QTest::newRow("template without goal") << false << "zor"
                                               << ""
                                               << "kadin" << true;
    }
    void readOnly()
    {
        QFETCH(bool, profile);
        QFETCH(QString, level);
        QFETCH(QString, goal);
        QFETCH(QString, gender);
        QFETCH(bool, readOnly);
        // The rule sees the looked-up choices, not the raw text, so an unknown value and an empty
        // one look the same to it.
        QCOMPARE(isPlanReadOnly(profile, findChoice(seviyeList(), level),
                                findChoice(hedefList(), goal), findChoice(cinsiyetList(), gender)),
                 readOnly);
    }

    void planInformation_data()
    {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("gender");
        // Holds the expected body for accepted input and the refusal key for refused input.
        QTest::addColumn<QString>("result");
        QTest::newRow("template")
            << false << " 3 "
            << "hepsi"
            << R"({"name":"Plan","hedef":"kas yapma","seviye":"zor","haftadaKacGun":3,"cinsiyet":"hepsi"})";
        // The missing gender is sent as an explicit null, whereas row bodies leave blank optional
        // keys out.
        QTest::newRow("member plan keeps its gender")
            << true << "4"
            << ""
            << R"({"name":"Plan","hedef":"kas yapma","seviye":"zor","haftadaKacGun":4,"cinsiyet":null})";
        QTest::newRow("template without gender") << false << "3"
                                                 << ""
                                                 << "tum_alanlari_doldurun";
        // Blank days count as an unfilled field, with a different message from days that are
        // filled in but unusable.
        QTest::newRow("days blank") << true << " "
                                    << "erkek"
                                    << "tum_alanlari_doldurun";
        QTest::newRow("days a word") << true << "üç"
                                     << "erkek"
                                     << "haftada_kac_gun_1_7";
        // 3.5 lies between 1 and 7 but is not whole, so it gets the range refusal too.
        QTest::newRow("days 3.5") << false << "3.5"
                                  << "kadin"
                                  << "haftada_kac_gun_1_7";
        // 0 and 8 are the nearest whole numbers outside the range 1 to 7 and pin both ends.
        QTest::newRow("days 0") << false << "0"
                                << "kadin"
                                << "haftada_kac_gun_1_7";
        QTest::newRow("days 8") << false << "8"
                                << "kadin"
                                << "haftada_kac_gun_1_7";
    }
    void planInformation()
    {
        QFETCH(bool, profile);
        QFETCH(QString, days);
        QFETCH(QString, gender);
        QFETCH(QString, result);
        const InfoBodyResult info =
            planInfoBody(profile, QStringLiteral(" Plan "), days, findChoice(seviyeList(), "zor"),
                         findChoice(hedefList(), "kas yapma"), findChoice(cinsiyetList(), gender));
        QCOMPARE(info.refusal.isEmpty() ? bodyText(info.body) : info.refusal, result);
        // Creating a template must refuse the same input with the same key as editing one. Mind
        // the argument order: templateBody takes gender before level and goal, while planInfoBody
        // takes it last.
        if (!profile)
            QCOMPARE(
                templateBody(QStringLiteral(" Plan "), days, findChoice(cinsiyetList(), gender),
                             findChoice(seviyeList(), "zor"), findChoice(hedefList(), "kas yapma"))
                    .refusal,
                info.refusal);
    }

    void lengthProgressAndTabs_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<qint64>("totalDays");
        QTest::addColumn<int>("percent"); // -1: no bar
        QTest::addColumn<QColor>("color");
        // The rows below place the colour changes: 30 is green, 50 is already amber and 75 is
        // already red.
        const QColor green(0x2e, 0x7d, 0x32), amber(0xff, 0xa0, 0x00), red(0xd3, 0x2f, 0x2f);
        QTest::newRow("30 % green") << kNow.addDays(-3) << qint64(10) << 30 << green;
        QTest::newRow("50 % amber") << kNow.addDays(-5) << qint64(10) << 50 << amber;
        QTest::newRow("80 % red") << kNow.addDays(-8) << qint64(10) << 80 << red;
        QTest::newRow("75 % of four days red") << kNow.addDays(-3) << qint64(4) << 75 << red;
        // A plan that starts in two days would have negative progress; it is held at 0 and the bar
        // is still shown.
        QTest::newRow("start ahead 0") << kNow.addDays(2) << qint64(10) << 0 << green;
        // Runs from 11:00 to 11:30 on the fixed day. With zero days between start and end there is
        // no span to take a percentage of, yet the plan is still one day long.
        QTest::newRow("same day no bar") << kNow.addSecs(-3600) << qint64(0) << -1 << QColor();
    }
    void lengthProgressAndTabs()
    {
        QFETCH(QDateTime, start);
        QFETCH(qint64, totalDays);
        QFETCH(int, percent);
        QFETCH(QColor, color);
        const QDateTime end = totalDays == 0 ? start.addSecs(1800) : start.addDays(totalDays);
        const QJsonObject plan = planBetween(start, end);
        // The first and the last day both count, so dates 10 days apart make a length of 11.
        QCOMPARE(planLength(plan), totalDays + 1);
        const std::optional<PlanProgress> progress = planProgress(plan, kNow);
        QCOMPARE(progress ? progress->percent : -1, percent);
        if (progress)
            QCOMPARE(progress->color, color);
    }

    void withoutDates()
    {
        // Without an end date the length is 0, there is no progress, and the plan never counts as
        // finished, so it stays in the active tab.
        const QJsonObject open{{"startDate", "2026-06-01T00:00:00.000Z"}};
        QCOMPARE(planLength(open), 0);
        QVERIFY(!planProgress(open, kNow));
        QVERIFY(!isPlanFinished(open, kNow));
        // Ended at 11:00 on the fixed day, one hour before the clock. It already belongs to the
        // finished tab, so the time of day matters and not just the date.
        const QJsonObject endedToday = planBetween(kNow.addDays(-10), kNow.addSecs(-3600));
        const QJsonObject endedEarlier = planBetween(kNow.addDays(-10), kNow.addDays(-3));
        const PlanTabs tabs = splitPlans({open, endedToday, endedEarlier}, kNow);
        QCOMPARE(tabs.aktif.size(), 1);
        QCOMPARE(tabs.biten.size(), 2);
        QCOMPARE(endedText(endedToday, kNow), core::Lang::txt(QStringLiteral("bugun_bitti")));
        // Just the leading day count is checked, as the rest of the label is translated text.
        QVERIFY(endedText(endedEarlier, kNow).startsWith(QStringLiteral("3 ")));
    }

    void cardChips()
    {
        // Identifies chips by icon, in display order, which does not depend on the translated
        // texts.
        const auto texts = [](const QJsonObject &row) {
            QStringList out;
            for (const PlanCardChip &chip : rowValueChips(row))
                out.append(chip.icon);
            return out;
        };
        QCOMPARE(texts({{"sure", "30"}, {"setSayisi", 3}, {"tekrarSayisi", "12"}}),
                 QStringList{"timer"});
        QCOMPARE(texts({{"setSayisi", 0}, {"tekrarSayisi", "12"}}),
                 QStringList{"format_list_numbered"});
        // A duration key that is present but empty still marks the row as timed: no duration chip
        // appears, and the sets and repetitions stay hidden.
        QCOMPARE(texts({{"sure", ""}, {"setSayisi", 3}, {"tekrarSayisi", "12"}}), QStringList());
        QCOMPARE(texts({{"setSayisi", 3.7}, {"mola", 60}}), (QStringList{"repeat", "pause"}));
        QVERIFY(rowValueChips({{"setSayisi", 3.7}}).first().text.startsWith(QStringLiteral("3 ")));
        QVERIFY(rowValueChips({{"mola", 60}}).first().text.endsWith(QStringLiteral(": 60 sn")));
        QCOMPARE(rowValueChips({{"tekrarSayisi", "8-12"}}).first().text.left(5),
                 QStringLiteral("8-12 "));
        // An unknown goal gives no chip, while a missing one gives a chip saying it is not
        // specified.
        QVERIFY(!listGoalChip({{"hedef", "kondisyon"}}));
        QCOMPARE(listGoalChip({})->text, core::Lang::txt(QStringLiteral("belirtilmemis")));
        QVERIFY(!listLevelChip({{"seviye", "ORTA"}}));
        // An empty picture array must fall through to imageUrl; when the array has an entry, that
        // entry wins.
        QCOMPARE(exercisePicture({{"resimler", QJsonArray()}, {"imageUrl", "a.png"}}),
                 QStringLiteral("a.png"));
        QCOMPARE(exercisePicture({{"resimler", QJsonArray{"b.png"}}, {"imageUrl", "a.png"}}),
                 QStringLiteral("b.png"));
        QCOMPARE(difficultyBadge(QStringLiteral("zor"))->icon,
                 QStringLiteral("sentiment_very_dissatisfied"));
        // An unknown difficulty still gets a badge with a question mark; an empty one gets none.
        QCOMPARE(difficultyBadge(QStringLiteral("efsane"))->icon, QStringLiteral("help_outline"));
        QVERIFY(!difficultyBadge(QString()));
    }

    void templateSearchAndPages()
    {
        QList<QJsonObject> templates;
        for (int i = 0; i < 15; ++i)
            templates.append({{"name", QStringLiteral("Plan %1").arg(i)},
                              {"hedef", i % 2 ? "kilo verme" : "esneklik"}});
        QCOMPARE(searchTemplates(templates, QStringLiteral("  ")).size(), 15);
        // The seven odd values of i from 1 to 13 carry the goal "kilo verme". The names do not
        // contain the word, so this shows that the goal is searched, ignoring case and the
        // trailing space.
        QCOMPARE(searchTemplates(templates, QStringLiteral("Kilo ")).size(), 7);
        QCOMPARE(templatePageCount(15), 3);
        // The pair is the first index and the number of entries. Pages are numbered from 0 and
        // hold seven, so 15 templates split into 7, 7 and 1.
        QCOMPARE(templatePage(15, 0), qMakePair(0, 7));
        QCOMPARE(templatePage(15, 1), qMakePair(7, 7));
        QCOMPARE(templatePage(15, 2), qMakePair(14, 1));
        // A page that is exactly full must not open an empty second one.
        QCOMPARE(templatePageCount(7), 1);
        QCOMPARE(templatePageCount(0), 0);
    }

    void templateFillFallbacks()
    {
        // Unknown values fall back to a default choice, while keys that are absent stay unset, as
        // the bare template below shows. An empty description is treated like an absent one.
        const TemplateFill unknown = templateFill({{"hedef", "kondisyon"},
                                                   {"seviye", "ORTA"},
                                                   {"haftadaKacGun", 4},
                                                   {"description", ""}});
        QCOMPARE(unknown.hedef->objectId, QStringLiteral("kilo verme"));
        QCOMPARE(unknown.seviye->objectId, QStringLiteral("kolay"));
        QCOMPARE(*unknown.haftadaKacGun, QStringLiteral("4"));
        QVERIFY(!unknown.description);
        const TemplateFill bare = templateFill({{"description", "Not"}});
        QVERIFY(!bare.hedef && !bare.seviye && !bare.haftadaKacGun);
        QCOMPARE(*bare.description, QStringLiteral("Not"));
    }

    void creationBody()
    {
        NewPlanForm form;
        form.name = QStringLiteral(" Kuvvet ");
        form.yas = QStringLiteral("41");
        form.haftadaKacGun = QStringLiteral("3 ");
        form.seviye = findChoice(seviyeList(), "orta");
        form.hedef = findChoice(hedefList(), "kas yapma");
        form.startDate = QDate(2026, 3, 1);
        form.expiryDate = QDate(2026, 3, 31);
        // Both flags are ticked, but hamile goes out as 0 in the first body because newPlanBody is
        // called with false, which also sets the gender to "erkek". With true the same form sends
        // 1 and "kadin".
        form.bel = true;
        form.hamile = true;
        QCOMPARE(
            bodyText(newPlanBody(form, false).body),
            QStringLiteral(
                R"({"name":"Kuvvet","yas":41,"hedef":"kas yapma","seviye":"orta","cinsiyet":"erkek",)"
                R"("haftadaKacGun":3,"description":"","startDate":"2026-03-01T00:00:00.000",)"
                R"("expiryDate":"2026-03-31T00:00:00.000","bel_rahatsiz":1,"diz_rahatsiz":0,)"
                R"("omuz_rahatsiz":0,"kalp_rahatsiz":0,"hamile":0,"sablonPlanId":null})"));
        form.sablonPlanId = QStringLiteral("s1");
        // Parsed back into an object because just three values matter here; the key order is
        // already checked above.
        const QJsonObject woman =
            QJsonDocument::fromJson(newPlanBody(form, true).body.toJson()).object();
        QCOMPARE(woman["cinsiyet"].toString(), QStringLiteral("kadin"));
        QCOMPARE(woman["hamile"].toInt(), 1);
        QCOMPARE(woman["sablonPlanId"].toString(), QStringLiteral("s1"));

        // Works on a copy of the valid form, so one change never leaks into the next check and
        // each refusal comes from the single field that was altered.
        const auto refusal = [&form](auto change) {
            NewPlanForm changed = form;
            change(changed);
            return newPlanBody(changed, false).refusal;
        };
        QCOMPARE(refusal([](NewPlanForm &f) { f.name = " "; }), QStringLiteral("plan_adi_girin"));
        QCOMPARE(refusal([](NewPlanForm &f) { f.yas = ""; }), QStringLiteral("yas_girin"));
        QCOMPARE(refusal([](NewPlanForm &f) { f.yas = "kırk"; }), QStringLiteral("yas_tam_sayi"));
        QCOMPARE(refusal([](NewPlanForm &f) { f.hedef.reset(); }),
                 QStringLiteral("tum_alanlari_doldurun"));
        QCOMPARE(refusal([](NewPlanForm &f) { f.haftadaKacGun = "üç"; }),
                 QStringLiteral("haftada_kac_gun_1_7"));
        QCOMPARE(refusal([](NewPlanForm &f) { f.expiryDate.reset(); }),
                 QStringLiteral("tarih_secin"));
        // 1 April lies one day after the form's end date of 31 March.
        QCOMPARE(refusal([](NewPlanForm &f) { f.startDate = QDate(2026, 4, 1); }),
                 QStringLiteral("baslangic_bitisten_sonra"));
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc output has to be
// included after the class, because Q_OBJECT is used in a source file instead of a header.
QTEST_GUILESS_MAIN(TestPlanDocument)
#include "tst_plan_document.moc"
