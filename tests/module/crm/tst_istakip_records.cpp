// The board's records and rules as tables: reading a card object (defaults, a required key
// missing or a value of the wrong kind failing), assembling a board detail (cards into the
// first list of their id, archived ones apart, cards of no list left out, a malformed detail
// failing as a whole), where a dropped card or list lands, the checklist badge and the roles'
// labels.

#include "module/crm/model/istakip/pano_models.h"
#include "module/crm/view/page/istakip/istakip_pano_dialogs.h"

#include <QJsonArray>
#include <QTest>
#include <QTimeZone>

using namespace crm;

namespace {

// A card that toCard() accepts, without a title, counters or flags. Tests add or spoil one key at
// a time, so a refusal can be traced to that key.
QJsonObject card(const QString &id, const QString &list = QStringLiteral("l1"))
{
    return {{"objectId", id}, {"sira", 0}, {"createdUserId", "u1"}, {"listeId", list}};
}

// Works on its own copy, so the object passed in stays as it was. An undefined value takes the key
// out; anything else, null included, is stored under it.
QJsonObject with(QJsonObject object, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

// An undefined name leaves "listeAdi" out altogether, which is another case than a list with an
// empty name.
QJsonObject list(const QString &id, const QJsonValue &name = QStringLiteral("Liste"))
{
    QJsonObject object{{"objectId", id}, {"sira", 0}};
    if (!name.isUndefined())
        object.insert("listeAdi", name);
    return object;
}

// The board's name and background come from this record, not from the detail, so both have to be
// given to assemblePano().
const core::ServerRecord kBoard(QStringLiteral("Pano"),
                                {{"objectId", "p1"}, {"panoAdi", "Satış"}, {"bgimage", "a.png"}});

// Keeps the order of the cards, so a comparison also proves the order in which they were put into
// the list.
QStringList cardIds(const QList<PanoCardRef> &cards)
{
    QStringList ids;
    for (const PanoCardRef &card : cards)
        ids.append(card->objectId);
    return ids;
}

} // namespace

// Calls the reading and landing rules directly, with no server, app or window. Most tests are a
// data table and a short body that runs once per row.
class TestIstakipRecords : public QObject
{
    Q_OBJECT

private slots:
    void cardDefaults()
    {
        const auto read = toCard(card("c1"));
        QVERIFY(read);
        QCOMPARE(read->objectId, QString("c1"));
        QCOMPARE(read->createdUserId, QString("u1"));
        // A missing title is read as an empty text and missing counters as 0; neither makes the
        // card fail.
        QCOMPARE(read->title, QString());
        QCOMPARE(read->kontrolSayisi, 0);
        QCOMPARE(read->tamamlananKontrolSayisi, 0);
        QVERIFY(!read->tamamlandi);
        QVERIFY(!read->archived);
        // The optional fields stay without a value, so a caller can tell "not sent" from an empty
        // or false one.
        QVERIFY(!read->bannerimage);
        // No value, not false: the tile decides how an unknown owner looks.
        QVERIFY(!read->sahipcinsiyet.has_value());
    }

    void cardKeptValues()
    {
        QJsonObject object = card("c1");
        object.insert("title", "Ara");
        object.insert("tamamlandi", true);
        object.insert("archived", true);
        object.insert("kontrolSayisi", 3);
        // JSON does not tell 2.0 from 2, so a whole number written as a fraction is accepted. A
        // real fraction such as 1.5 is refused in the table below.
        object.insert("tamamlananKontrolSayisi", 2.0);
        object.insert("sahipcinsiyet", false);
        object.insert("bannerimage", "kapak.png");
        object.insert("customeradi", "Üye");
        const auto read = toCard(object);
        QVERIFY(read);
        QCOMPARE(read->title, QString("Ara"));
        QVERIFY(read->tamamlandi && read->archived);
        QCOMPARE(read->kontrolSayisi, 3);
        QCOMPARE(read->tamamlananKontrolSayisi, 2);
        // A false that was sent must come back as a value holding false. Testing the optional
        // itself as a condition would give true here.
        QCOMPARE(read->sahipcinsiyet, std::optional<bool>(false));
        QCOMPARE(read->bannerimage, std::optional<QString>("kapak.png"));
    }

    // Each row spoils one key of a good card, either by removing it or by giving it the wrong kind
    // of value.
    void cardRefused_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::newRow("no objectId") << with(card("c"), "objectId", QJsonValue::Undefined);
        QTest::newRow("no sira") << with(card("c"), "sira", QJsonValue::Undefined);
        QTest::newRow("no creator") << with(card("c"), "createdUserId", QJsonValue::Undefined);
        QTest::newRow("title a number") << with(card("c"), "title", 5);
        QTest::newRow("sira a fraction") << with(card("c"), "sira", 1.5);
        // Kinds are not converted: the text "1" is no number, "true" is no flag, and the number 1
        // is no flag either.
        QTest::newRow("sira a text") << with(card("c"), "sira", "1");
        QTest::newRow("tamamlandi a text") << with(card("c"), "tamamlandi", "true");
        QTest::newRow("counter a text") << with(card("c"), "kontrolSayisi", "3");
        QTest::newRow("owner flag a number") << with(card("c"), "sahipcinsiyet", 1);
        // A key that the card does not keep is still checked, so a wrong kind there fails the
        // whole card.
        QTest::newRow("unkept key of a wrong kind") << with(card("c"), "customeradi", false);
        QTest::newRow("description an object") << with(card("c"), "description", QJsonObject());
    }
    void cardRefused()
    {
        QFETCH(QJsonObject, object);
        QVERIFY(!toCard(object));
    }

    void assembly()
    {
        QJsonObject archivedInList = with(card("a1", "l1"), "archived", true);
        // Two lists share the id l1, and l2 comes without a name. Card c2 names a list that does
        // not exist, and a1 is archived although it names l1.
        const QJsonObject detail{
            {"listeler", QJsonArray{list("l1"), list("l2", QJsonValue::Undefined), list("l1")}},
            {"cardlar", QJsonArray{card("c1", "l2"), card("c2", "yok"), card("c3", "l1"),
                                   archivedInList, card("c4", "l1")}},
            {"katilimcilar", QJsonArray{QJsonObject{{"userId", "u1"}, {"role", "admin"}}}}};
        const auto assembled = assemblePano(kBoard, detail);
        // The reference below points into the result, so the result has to be known to exist
        // first.
        QVERIFY(assembled);
        const PanoModel &board = assembled->board;
        QCOMPARE(board.name, QString("Satış"));
        QCOMPARE(board.backgroundImage, std::optional<QString>("a.png"));
        // Both lists with the id l1 are kept, so the board still has three; the second one simply
        // stays empty.
        QCOMPARE(board.lists.size(), 3);
        // A list without a name is not refused; it gets an empty one.
        QCOMPARE(board.lists.at(1).listeAdi, QString());
        // Duplicate list ids: every card of that id goes to the first of them, in server order.
        QCOMPARE(cardIds(board.lists.at(0).cards), (QStringList{"c3", "c4"}));
        QCOMPARE(cardIds(board.lists.at(1).cards), QStringList{"c1"});
        QVERIFY(board.lists.at(2).cards.isEmpty());
        // An archived card stays only in the archive; a card of no list is nowhere.
        QCOMPARE(cardIds(board.archivedCards), QStringList{"a1"});
        QCOMPARE(assembled->participants.size(), 1);
    }

    void assemblyWithoutListsOrCards()
    {
        // Lists and cards may be missing altogether, but the participants must be there, even if
        // empty. The first row of the next table is refused for lacking them.
        const auto assembled = assemblePano(kBoard, {{"katilimcilar", QJsonArray()}});
        QVERIFY(assembled);
        QVERIFY(assembled->board.lists.isEmpty());
        QVERIFY(assembled->board.archivedCards.isEmpty());
    }

    void assemblyRefused_data()
    {
        QTest::addColumn<core::ServerRecord>("board");
        QTest::addColumn<QJsonObject>("detail");
        // An empty but valid participants array, used so that a row fails for the fault it names
        // and not for missing participants.
        const QJsonArray none;
        QTest::newRow("no participants")
            << kBoard << QJsonObject{{"listeler", QJsonArray{list("l1")}}};
        QTest::newRow("a list without sira")
            << kBoard
            << QJsonObject{
                   {"listeler", QJsonArray{with(list("l1"), "sira", QJsonValue::Undefined)}},
                   {"katilimcilar", none}};
        QTest::newRow("a list that is no object")
            << kBoard << QJsonObject{{"listeler", QJsonArray{"l1"}}, {"katilimcilar", none}};
        // The first card is good, and still no board comes back. One bad card fails the whole
        // detail instead of being left out.
        QTest::newRow("a malformed card")
            << kBoard
            << QJsonObject{{"listeler", QJsonArray{list("l1")}},
                           {"cardlar", QJsonArray{card("c1"), with(card("c2"), "title", 3)}},
                           {"katilimcilar", none}};
        // There are no lists here, so the card would belong nowhere anyway. It is the kind of its
        // list id that fails the detail.
        QTest::newRow("a card's list id a number")
            << kBoard
            << QJsonObject{{"cardlar", QJsonArray{with(card("c1"), "listeId", 1)}},
                           {"katilimcilar", none}};
        QTest::newRow("board without a name")
            << core::ServerRecord(QStringLiteral("Pano"), {{"objectId", "p1"}})
            << QJsonObject{{"katilimcilar", none}};
    }
    void assemblyRefused()
    {
        QFETCH(core::ServerRecord, board);
        QFETCH(QJsonObject, detail);
        QVERIFY(!assemblePano(board, detail));
    }

    // beforeRow is the gap the card is dropped into, counted while the card still stands in its
    // old place. toCount is the number of cards then in the target list.
    void cardLandings_data()
    {
        QTest::addColumn<int>("fromList");
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("toList");
        QTest::addColumn<int>("beforeRow");
        QTest::addColumn<int>("toCount");
        QTest::addColumn<int>("expectedIndex"); // -1: nothing moves
        QTest::addColumn<bool>("sameList");
        // Three lists in the board throughout.
        QTest::newRow("end of another list sends its count") << 0 << 1 << 2 << 4 << 4 << 4 << false;
        QTest::newRow("top of another list") << 0 << 1 << 1 << 0 << 2 << 0 << false;
        QTest::newRow("into an empty list") << 0 << 0 << 1 << 0 << 0 << 0 << false;
        // Taking row 0 out moves the rows below it up by one, so gap 3 becomes index 2. Moving up
        // needs no such step: in the next row gap 0 stays index 0.
        QTest::newRow("first of three below the third") << 0 << 0 << 0 << 3 << 3 << 2 << true;
        QTest::newRow("last of three to the top") << 0 << 2 << 0 << 0 << 3 << 0 << true;
        QTest::newRow("first of three before the third") << 0 << 0 << 0 << 2 << 3 << 1 << true;
        // A card at row 1 has two gaps beside it, 1 and 2. Both would put it back where it is, so
        // neither gives a landing.
        QTest::newRow("back onto itself") << 0 << 1 << 0 << 1 << 3 << -1 << true;
        QTest::newRow("just below itself") << 0 << 1 << 0 << 2 << 3 << -1 << true;
        // With three lists the valid targets are 0 to 2. Index 3 is the column for adding a list,
        // which takes no cards.
        QTest::newRow("new-list column ignored") << 0 << 0 << 3 << 0 << 0 << -1 << false;
        // Gap 5 in a list of two cards is refused, not pulled back to the end.
        QTest::newRow("past a list's end") << 0 << 0 << 1 << 5 << 2 << -1 << false;
    }
    void cardLandings()
    {
        QFETCH(int, fromList);
        QFETCH(int, fromRow);
        QFETCH(int, toList);
        QFETCH(int, beforeRow);
        QFETCH(int, toCount);
        QFETCH(int, expectedIndex);
        QFETCH(bool, sameList);
        // The last argument is the number of lists on the board, the same for all rows.
        const auto landing = cardLanding(fromList, fromRow, toList, beforeRow, toCount, 3);
        // -1 in the table means no landing. The test returns here because there is no index or
        // list to read; the sameList value of such rows is not looked at.
        if (expectedIndex < 0) {
            QVERIFY(!landing);
            return;
        }
        QVERIFY(landing);
        QCOMPARE(landing->list, toList);
        QCOMPARE(landing->index, expectedIndex);
        QCOMPARE(landing->sameList, sameList);
    }

    void listLandings_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("expected"); // -1: it stays
        // Four lists, the new-list column at index 4.
        QTest::newRow("from the left one less") << 0 << 2 << 1;
        QTest::newRow("from the right on the place") << 3 << 1 << 1;
        // Gap 4 is the end of four lists. Without the moved list it is index 3, the last place.
        QTest::newRow("on the new-list column last") << 1 << 4 << 3;
        // Unlike a card dropped past the end, a list dropped too far is taken as last: 9 counts as
        // 4, less one gives 3.
        QTest::newRow("past the new-list column last") << 0 << 9 << 3;
        // Gap 2 less one is 1, its own place, so nothing moves. The next row is the same case at
        // the end: 4 less one is 3.
        QTest::newRow("before its right neighbour stays") << 1 << 2 << -1;
        QTest::newRow("the last onto the new-list column stays") << 3 << 4 << -1;
    }
    void listLandings()
    {
        QFETCH(int, from);
        QFETCH(int, before);
        QFETCH(int, expected);
        const auto index = listLanding(from, before, 4);
        // An empty result becomes -1, so the rows where the list stays use the same comparison as
        // the others.
        QCOMPARE(index.value_or(-1), expected);
    }

    void badges_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<BadgeTone>("tone");
        // A total of 0 decides before the done count is looked at, so 2 of 0 shows no badge rather
        // than a finished one.
        QTest::newRow("no items, whatever is done") << 2 << 0 << BadgeTone::none;
        QTest::newRow("0/3") << 0 << 3 << BadgeTone::neutral;
        // One of three is below half and stays neutral, while two of three turns blue, so the
        // change lies between them.
        QTest::newRow("1/3 stays neutral") << 1 << 3 << BadgeTone::neutral;
        QTest::newRow("2/3 blue") << 2 << 3 << BadgeTone::blue;
        QTest::newRow("3/3 green") << 3 << 3 << BadgeTone::green;
        // More done than there are items still counts as finished, so green is not limited to
        // equal numbers.
        QTest::newRow("4/3 green") << 4 << 3 << BadgeTone::green;
        // A single item goes straight from neutral to green; finished is checked ahead of the
        // part-way tone.
        QTest::newRow("1/1 green") << 1 << 1 << BadgeTone::green;
    }
    void badges()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(BadgeTone, tone);
        QCOMPARE(int(badgeTone(done, total)), int(tone));
    }

    // Two label tables are compared: the one for showing a participant's role and the one for
    // offering roles to choose from. They agree for manager but not for staff or reader, so one
    // cannot stand in for the other.
    void roles_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("offered");
        QTest::newRow("manager shown as offered") << "manager"
                                                  << "yonetici"
                                                  << "yonetici";
        QTest::newRow("staff") << "staff"
                               << "yetkili"
                               << "personel";
        QTest::newRow("reader") << "reader"
                                << "katilimci"
                                << "goruntuleyici";
        // An admin has a label to show but none to offer. An empty text means "not in this table",
        // which is also what an unknown role gives in both.
        QTest::newRow("admin, never offered") << "admin"
                                              << "admin"
                                              << "";
        QTest::newRow("unknown") << "sahip"
                                 << ""
                                 << "";
    }
    void roles()
    {
        QFETCH(QString, role);
        QFETCH(QString, shown);
        QFETCH(QString, offered);
        QCOMPARE(panoRoleKeys().keyOf(role), shown);
        QCOMPARE(panoOfferedRoleKeys().keyOf(role), offered);
    }

    void participantDates_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        // The expected text is worked out through local time as well, so the row holds in any time
        // zone. At UTC+14, for example, this noon is 02:00 on the next day and the text is
        // 06.03.2024.
        const QDateTime noon(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC);
        QTest::newRow("an ISO text, its local day") << QJsonValue(noon.toString(Qt::ISODateWithMs))
                                                    << noon.toLocalTime().toString("dd.MM.yyyy");
        // A missing value, a text that is no date and a number all give a dash, so the caller
        // always has something to show.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "-";
        QTest::newRow("unreadable") << QJsonValue("dün") << "-";
        QTest::newRow("a number") << QJsonValue(5) << "-";
    }
    void participantDates()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QCOMPARE(participantDate(value), shown);
    }
};

// Runs with a core application only, so it needs no display. A test added here must not create
// widgets, even though a dialogs header is included for its functions.
QTEST_GUILESS_MAIN(TestIstakipRecords)
#include "tst_istakip_records.moc"
