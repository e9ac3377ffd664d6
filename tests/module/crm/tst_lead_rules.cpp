// The lead workspace's rules as tables: the WhatsApp number of untrusted phone texts, the status
// popup's options, the status-note rule of the change, won and lost dialogs, task grouping and
// order, the tasks badge, activity titles, every call result the dialog writes, payload chips
// (clock texts without a zone as written, record times in local time) and the date texts.

#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_page_state.h"
#include "module/crm/model/lead/lead_rules.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QTest>
#include <QTimeZone>

using namespace testsupport;

namespace {

// Fields left out stay absent in the record, and taskGroups() relies on that: "soon" carries no
// status and "nodate" no due date.
core::ServerRecord task(const QString &id, const QJsonObject &fields)
{
    // The id goes into a copy because fields is const. insert() replaces an "objectId" that fields
    // might already hold, so the id argument wins.
    QJsonObject json = fields;
    json.insert(QStringLiteral("objectId"), id);
    return core::ServerRecord(QStringLiteral("LeadAction"), json);
}

// Keeps the order of the records, so one comparison with a list of ids checks both which tasks are
// in a group and how they are sorted.
QStringList ids(const QList<core::ServerRecord> &records)
{
    QStringList list;
    for (const core::ServerRecord &record : records)
        list.append(record.objectId());
    return list;
}

} // namespace

// Most tests here are Qt Test tables: a function named x_data() fills the rows and x() then runs
// once for each row, reading the columns by name with QFETCH. A new rule case is therefore usually
// just a new row.
class TestLeadRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

private slots:
    // One app serves all the test functions, so a test must not leave a change in it that a later
    // one would notice.
    void initTestCase() { m_app = SignedInApp::local(Staff::admin()); }
    void cleanupTestCase() { m_app.reset(); }

    // The rows pin how a number is built: only the digits count, a leading 0 gives way to +90, and
    // a text that starts with a plus keeps its own country code. For "0532 555 00 01" the digits
    // are 05325550001, and dropping the 0 gives +905325550001.
    void whatsappNumber_data()
    {
        QTest::addColumn<QString>("gsm");
        QTest::addColumn<QString>("number"); // empty: nothing is opened
        QTest::newRow("national with blanks") << "0532 555 00 01"
                                              << "+905325550001";
        // Twelve digits that already begin with 90 get just the plus. Adding the country code
        // again would give +90905325550001.
        QTest::newRow("country code without plus") << "905325550001"
                                                   << "+905325550001";
        QTest::newRow("foreign with plus") << "+44 20 7946 0958"
                                           << "+442079460958";
        QTest::newRow("bare national") << "5325550001"
                                       << "+905325550001";
        // Without a single digit there is no number, rather than a bare "+90".
        QTest::newRow("blanks only") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters only") << "abc"
                                      << "";
        // The letters, colon, dashes and brackets fall away, which leaves 05325550001 and the same
        // result as the first row.
        QTest::newRow("letters and digits") << "tel: 0532-555-00-01 (ev)"
                                            << "+905325550001";
        // The characters that mean something in an address are dropped like any other non-digit:
        // 0532 and 1 join to 05321, which becomes +905321. It also shows that a short number is
        // still a number.
        QTest::newRow("address tricks") << "0532/../?x=1#"
                                        << "+905321";
        // A plus counts as the international mark only at the start. Here it is dropped, so
        // 0532555 becomes +90532555.
        QTest::newRow("plus inside") << "0532+555"
                                     << "+90532555";
    }

    void whatsappNumber()
    {
        QFETCH(QString, gsm);
        QFETCH(QString, number);
        QCOMPARE(crm::whatsappNumber(gsm).value_or(QString()), number);
        // The address is built from the same raw text, not from the number above, so each row also
        // checks that the two functions agree on when there is nothing to open.
        const QUrl address = crm::whatsappAddress(QStringLiteral("https://wa.me/"), gsm);
        if (number.isEmpty()) {
            QVERIFY(address.isEmpty());
        } else {
            QCOMPARE(address.host(), QStringLiteral("wa.me"));
            // The path is compared decoded, so it does not matter whether the plus is
            // percent-encoded in the address. The whole path must be the slash and the number,
            // which leaves no room for a further segment.
            QCOMPARE(address.path(QUrl::FullyDecoded), QStringLiteral("/") + number);
            QVERIFY(!address.hasQuery() && !address.hasFragment());
        }
    }

    void statusOptions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("current");
        // These four are offered whatever the lead's status is. "new" is put in front of them only
        // while the lead is still new, so a lead that has moved on cannot be set back to it.
        const QStringList four{"contacted", "qualified", "proposal", "negotiation"};
        QTest::newRow("new") << "new" << (QStringList{"new"} + four) << "new";
        QTest::newRow("contacted") << "contacted" << four << "contacted";
        QTest::newRow("none") << "" << four << "";
        // A status outside the offered list is not added to it; the popup then shows the four
        // options with none marked.
        QTest::newRow("converted") << "converted" << four << "";
        QTest::newRow("negotiation") << "negotiation" << four << "negotiation";
    }

    void statusOptions()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, keys);
        QFETCH(QString, current);
        QStringList shown;
        QString marked;
        for (const crm::StatusOption &option : crm::statusOptions(status)) {
            shown.append(option.key);
            // The label key is the status key with "c_" in front, for example "c_proposal".
            QCOMPARE(option.labelKey, QStringLiteral("c_") + option.key);
            // marked stays empty when no option is current, which is what the "none" and
            // "converted" rows expect.
            if (option.current)
                marked = option.key;
        }
        QCOMPARE(shown, keys);
        QCOMPARE(marked, current);
    }

    // The rule in these rows: a plain status change needs a note of at least 30 characters after
    // trimming, and a chosen reason does not replace it. The won and lost dialogs accept either a
    // chosen reason or such a note.
    void statusNote_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("reason");
        QTest::addColumn<bool>("wonOrLost");
        QTest::addColumn<bool>("accepted");
        // The lengths on both sides of the limit, so that a shift by one in the comparison fails a
        // row.
        const QString n29(29, u'a'), n30(30, u'a');
        QTest::newRow("change 29 with reason") << n29 << true << false << false;
        QTest::newRow("change 30 without reason") << n30 << false << false << true;
        QTest::newRow("change 30 blanks") << QString(30, u' ') << false << false << false;
        QTest::newRow("change 29 padded to 33")
            << QStringLiteral("  ") + n29 + QStringLiteral("  ") << false << false << false;
        // In the won and lost dialogs a reason is enough alone, even with no note at all.
        QTest::newRow("won reason, empty note") << "" << true << true << true;
        QTest::newRow("won 29 without reason") << n29 << false << true << false;
        QTest::newRow("lost 30 without reason") << n30 << false << true << true;
        QTest::newRow("lost 30 blanks") << QString(30, u' ') << false << true << false;
    }

    void statusNote()
    {
        QFETCH(QString, note);
        QFETCH(bool, reason);
        QFETCH(bool, wonOrLost);
        QFETCH(bool, accepted);
        QCOMPARE(crm::statusNoteAccepted(note, reason, wonOrLost), accepted);
    }

    void statusTexts()
    {
        // Every status the server sends is shown in the interface language ("proposal" and
        // "new" showed raw); only a status nobody knows shows as it came.
        QCOMPARE(crm::statusText(QStringLiteral("proposal")),
                 core::Lang::txt(QStringLiteral("teklif")));
        QCOMPARE(crm::statusText(QStringLiteral("new")),
                 core::Lang::txt(QStringLiteral("lead_durum_yeni")));
        QCOMPARE(crm::statusText(QStringLiteral("odd")), QStringLiteral("odd"));
        // Asks only that some translation is found, without tying "won" to a certain text key.
        QVERIFY(crm::statusText(QStringLiteral("won")) != QStringLiteral("won"));
        // deleteMessage() returns a text key, not the translated text. A lead at "proposal" gets
        // the stronger warning, a new one the plain question.
        QCOMPARE(crm::deleteMessage(QStringLiteral("proposal")),
                 QStringLiteral("lead_silme_ilerlemis_uyari"));
        QCOMPARE(crm::deleteMessage(QStringLiteral("new")), QStringLiteral("lead_silme_onayi"));
    }

    void taskGroups()
    {
        // The due times and the grouping use this one moment. With a second reading of the clock,
        // the distance of a task from "now" would depend on how fast the test runs.
        const QDateTime now = QDateTime::currentDateTime();
        // Takes minutes from now, negative for the past, and writes them as UTC text with
        // milliseconds. at(-1) is therefore a due time one minute ago.
        const auto at = [&now](int minutes) {
            return now.addSecs(minutes * 60).toUTC().toString(Qt::ISODateWithMs);
        };
        const QList<core::ServerRecord> tasks{
            task("late", {{"status", "pending"}, {"dueDate", at(60)}}),
            task("soon", {{"dueDate", at(-1)}}),
            task("odd", {{"status", "waiting"}, {"dueDate", at(30)}}),
            task("done1", {{"status", "completed"}, {"completedAt", at(-100)}}),
            task("done2", {{"status", "completed"}, {"completedAt", at(-10)}}),
            task("gone", {{"status", "canceled"}, {"updatedAt", at(-5)}}),
            task("nodate", {{"status", "pending"}})};
        // The list is given unsorted. Among the pending tasks the overdue one comes first (-1
        // minute), then the undated one, then +30 and +60; despite its id, "late" is simply the
        // one due last. "soon" has no status and still counts as pending, so the badge's 3 are
        // "late", "soon" and "nodate".
        const crm::TaskGroups groups = crm::groupTasks(tasks, now);
        QCOMPARE(ids(groups.pending), (QStringList{"soon", "nodate", "odd", "late"}));
        // Finished tasks run the other way, newest first: completed 10 minutes ago before 100
        // minutes ago.
        QCOMPARE(ids(groups.completed), (QStringList{"done2", "done1"}));
        QCOMPARE(ids(groups.canceled), QStringList{"gone"});
        // The four pending, two completed and one canceled task together, so no task is lost or
        // listed twice.
        QCOMPARE(ids(groups.ordered()).size(), 7);
        // "waiting" is listed with the pending tasks but is not counted by the badge.
        QCOMPARE(groups.pendingBadgeCount, 3);
        // Overdue is no stored status; it follows from comparing the due time with now. "soon" is
        // one minute past due, while "late" below has an hour left.
        QCOMPARE(crm::taskStateKey(tasks.at(1), now), QStringLiteral("gecikmiş"));
        QCOMPARE(crm::taskStateKey(tasks.at(0), now), QStringLiteral("beklemede"));
        // A task without a due date cannot become overdue.
        QCOMPARE(crm::taskStateKey(tasks.at(6), now), QStringLiteral("beklemede"));
        QCOMPARE(crm::taskStateKey(tasks.at(3), now), QStringLiteral("tamamlandi"));
        QCOMPARE(crm::taskStateKey(tasks.at(5), now), QStringLiteral("iptal_edildi"));
    }

    // Zero gives no badge at all, and 100 is the first count that is shortened.
    void tasksBadge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("99") << 99 << "99";
        QTest::newRow("100") << 100 << "99+";
    }

    void tasksBadge()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        QCOMPARE(crm::tasksBadgeText(count).value_or(QString()), badge);
    }

    void everyWrittenCallResultHasItsText()
    {
        for (const char *result :
             {"answered", "no_answer", "line_busy", "call_declined", "not_reachable", "not_in_use",
              "wrong_number", "voicemail", "callback_requested"}) {
            const QString key = crm::callResultTextKey(QString::fromLatin1(result));
            // An unknown result comes back unchanged, as the last line of this test shows, so a
            // key that differs from the result proves that a text is mapped to it. The second
            // argument names the result that failed.
            QVERIFY2(key != QLatin1String(result), result);
        }
        QCOMPARE(crm::callResultTextKey(QStringLiteral("answered")), QStringLiteral("cevaplandi"));
        QCOMPARE(crm::callResultTextKey(QStringLiteral("unheard")), QStringLiteral("unheard"));
    }

    // The length of "endings" is the number of chips expected, and each entry is how that chip's
    // text must end, since a label may stand before it. An empty entry matches any text and only
    // asks that the chip exists.
    void payloadChips_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QStringList>("endings");
        QTest::newRow("owner only new")
            << "owner_change" << QJsonObject{{"newOwner", "Ali"}} << QStringList{" → Ali"};
        QTest::newRow("priority") << "priority_change"
                                  << QJsonObject{{"oldPriority", "high"}, {"newPriority", ""}}
                                  << QStringList{QString()};
        // The text names no zone, so 09:07 must come out as 09:07 whatever zone the test machine
        // is in.
        QTest::newRow("visit as written")
            << "visit" << QJsonObject{{"checkInTime", "2024-03-05T09:07:00"}}
            << QStringList{": 09:07"};
        QTest::newRow("visit unreadable")
            << "visit" << QJsonObject{{"checkInTime", "sabah"}} << QStringList{": sabah"};
        QTest::newRow("appointment")
            << "appointment" << QJsonObject{{"date", "2024-03-05"}} << QStringList{": 05.03.2024"};
        // The same payload as the appointment above, yet no chip: the activity type decides which
        // payload keys are shown.
        QTest::newRow("meeting") << "meeting" << QJsonObject{{"date", "2024-03-05"}}
                                 << QStringList{};
        QTest::newRow("call") << "call_out"
                              << QJsonObject{{"result", "line_busy"}, {"duration", 95}}
                              << QStringList{QString(), QString()};
        // Two chips, of which only the channel's is pinned: the stored "tiktok" is shown with its
        // proper spelling.
        QTest::newRow("social") << "social_media"
                                << QJsonObject{{"direction", "inbound"}, {"channel", "tiktok"}}
                                << QStringList{QString(), "TikTok"};
    }

    void payloadChips()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, payload);
        QFETCH(QStringList, endings);
        const QList<crm::PayloadChip> chips = crm::payloadChips(type, payload);
        // Must stand before the loop: a failed QCOMPARE leaves the function, so endings.at(i) is
        // never read past its end.
        QCOMPARE(chips.size(), endings.size());
        for (int i = 0; i < chips.size(); ++i)
            QVERIFY2(chips.at(i).text.endsWith(endings.at(i)), qPrintable(chips.at(i).text));
    }

    void recordTimesInLocalTime()
    {
        // A record time carries its zone and is shown in the user's local time.
        const QDateTime utc(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC);
        const QString text = utc.toString(Qt::ISODateWithMs);
        // The expected side is converted by Qt itself, so the check holds in every zone. At three
        // hours ahead of UTC both sides read 12:07.
        QCOMPARE(crm::formatDateTime(crm::recordTime(QJsonValue(text))),
                 crm::formatDateTime(utc.toLocalTime()));
        QCOMPARE(crm::formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7))),
                 QStringLiteral("05.03.2024 09:07"));
        // An invalid time gives an empty text rather than an error or a made-up date.
        QCOMPARE(crm::formatDateTime(QDateTime()), QString());
        QCOMPARE(crm::formatDate(QStringLiteral("2024-03-05T09:07:00")),
                 QStringLiteral("05.03.2024"));
        // A text that is no date is shown as it came.
        QCOMPARE(crm::formatDate(QStringLiteral("yarın")), QStringLiteral("yarın"));
    }

    void malformedRepliesChangeNothing()
    {
        core::RestResult reply = core::RestResult::ok();
        QJsonObject lead{{"__className", "CrmLead"}, {"objectId", "l1"}};
        // The complete reply comes first and must be accepted. Without that, the two refusals
        // below could have any other cause. Its empty lists are valid.
        QJsonObject complete{{"lead", lead},
                             {"activities", QJsonArray{}},
                             {"allActivities", QJsonArray{}},
                             {"playbooks", QJsonArray{}},
                             {"actions", QJsonArray{}}};
        reply.result = complete;
        QVERIFY(crm::leadDataFromReply(reply, QDateTime::currentDateTime()));
        // A list that is absent is not the same as an empty one: "playbooks" was accepted empty
        // above, and without the key the whole reply is refused.
        QJsonObject missing = complete;
        missing.remove(QStringLiteral("playbooks"));
        reply.result = missing;
        QVERIFY(!crm::leadDataFromReply(reply, QDateTime::currentDateTime()));
        // One action without a "__className" refuses the whole reply, not only that action.
        QJsonObject unnamed = complete;
        unnamed.insert(QStringLiteral("actions"), QJsonArray{QJsonObject{{"objectId", "t1"}}});
        reply.result = unnamed;
        QVERIFY(!crm::leadDataFromReply(reply, QDateTime::currentDateTime()));
    }
};

// QTEST_MAIN creates the application object and runs the private slots. The moc include after it
// is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLeadRules)
#include "tst_lead_rules.moc"
