// The flow records and the tree controller, as tables: reading headers, items and the detail
// answer (defaults, a wrongly typed value failing the read), the write form's key order, the
// controller's answers over small flows (order numbers, two roots, kinds counted apart, an
// answer with two follow-ups, a cycle that ends), and the bodies the clients send.

#include "module/crm/controller/segment/crm_akis_controller.h"
#include "module/crm/model/segment/crm_akis_model.h"
#include "module/crm/model/segment/segment_bodies.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace crm;

namespace {

// The id doubles as the text, so a failing comparison names the item. Leaving out the parent makes
// a root; an empty string as parent does not, as a row of nextOrderNumber shows.
CrmAkisItemModel question(const QString &id, qint64 order, std::optional<QString> parent = {})
{
    CrmAkisItemModel item;
    item.objectId = id;
    item.isQuestion = true;
    item.orderNo = order;
    item.parentId = std::move(parent);
    item.questionText = id;
    return item;
}

// isQuestion is left at its default, which makes the item an answer. The parent is a plain string
// here because an answer in these flows belongs to a question.
CrmAkisItemModel answer(const QString &id, qint64 order, const QString &parent)
{
    CrmAkisItemModel item;
    item.objectId = id;
    item.orderNo = order;
    item.parentId = parent;
    item.answerText = id;
    return item;
}

// Keeps the order of the list, so that comparisons check sorting as well as membership.
QStringList ids(const QList<CrmAkisItemModel> &items)
{
    QStringList list;
    for (const CrmAkisItemModel &item : items)
        list.append(item.objectId);
    return list;
}

// Malformed text gives an empty object, not an error. A typing mistake in a test's JSON would
// therefore look like a record with every field missing.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// q1 (2, listed first) -> a1 -> q3 -> a3 -> q4; q1 -> a2; q2 (1) root; answers of q1 numbered 3,
// 1 in list order so that sorting shows.
QList<CrmAkisItemModel> sampleFlow()
{
    // The answers of q1 are listed as 3, 1, 2 and the root numbered 2 comes before the one
    // numbered 1, so a result left in list order cannot pass for a sorted one.
    return {question("q1", 2),
            answer("a2", 3, "q1"),
            answer("a1", 1, "q1"),
            question("q2", 1),
            question("q3", 1, QString("a1")),
            answer("a3", 1, "q3"),
            question("q4", 1, QString("a3")),
            answer("a4", 2, "q1")};
}

} // namespace

// Lets these types be columns of the test tables, which hold their values as QVariant. The macro
// has to stand outside any namespace and after the full definition of the type. Declaring the item
// type also covers lists of it.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(crm::AkisKalemFields)
Q_DECLARE_METATYPE(crm::CrmAkisItemModel)

class TestSegmentRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this table with itemReading by name and runs that once per row. Where "reads"
    // is false, the last two columns are only fillers and are never compared.
    void itemReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("isQuestion");
        QTest::addColumn<qint64>("orderNo");

        QTest::newRow("no orderNo, no isQuestion: an answer numbered 0")
            << QByteArray(R"({"objectId":"i1"})") << true << false << qint64(0);
        // An explicit null is treated like a missing key, also for the flag and the number, and
        // does not fail the read.
        QTest::newRow("nulls take the defaults")
            << QByteArray(R"({"objectId":null,"isQuestion":null,"orderNo":null,"akisId":null})")
            << true << false << qint64(0);
        QTest::newRow("a question numbered 4")
            << QByteArray(R"({"isQuestion":true,"orderNo":4,"questionText":"Ne?"})") << true << true
            << qint64(4);
        // From here on each row has one value of the wrong type. That fails the whole item; the
        // value is neither converted nor replaced by the default.
        QTest::newRow("a number where text is due")
            << QByteArray(R"({"questionText":5})") << false << false << qint64(0);
        QTest::newRow("a text where the flag is due")
            << QByteArray(R"({"isQuestion":"true"})") << false << false << qint64(0);
        // JSON has a single number type, so a fraction has to be refused explicitly; cutting it
        // down to 1 would change the order unnoticed.
        QTest::newRow("a fraction as order number")
            << QByteArray(R"({"orderNo":1.5})") << false << false << qint64(0);
        QTest::newRow("order number as text")
            << QByteArray(R"({"orderNo":"2"})") << false << false << qint64(0);
        QTest::newRow("a score as text")
            << QByteArray(R"({"score":"10"})") << false << false << qint64(0);
    }
    void itemReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        const auto item = CrmAkisItemModel::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(item.has_value(), reads);
        // A failed read leaves nothing to look at, and going on would use an empty optional.
        if (!item)
            return;
        // QTEST compares with the column of that name in the current row.
        QTEST(item->isQuestion, "isQuestion");
        QTEST(item->orderNo, "orderNo");
        QVERIFY(!item->parentId); // null and missing alike: a root
    }

    void headerReadingAndWriteForm()
    {
        const auto header = CrmAkisModel::fromJson(
            parse(R"({"objectId":"f1","name":"Anket","type":"satis","maxScore":null})"));
        QVERIFY(header);
        QVERIFY(!header->maxScore);
        QVERIFY(!header->remove);
        // All eleven keys are written in this order even though the header read above had only
        // four. The order is part of what is checked, so a key added to the model must be added
        // here at its place.
        QCOMPARE(header->toJson().keys(),
                 (QStringList{"objectId", "createdAt", "updatedAt", "name", "type", "strateji",
                              "hedefId", "maxScore", "remove", "createdUserId", "updatedUserId"}));
        // A value that is not set is written as null; its key is not left out.
        QVERIFY(header->toJson().value("maxScore").isNull());
        QVERIFY(!CrmAkisModel::fromJson(parse(R"({"name":7})")));
        QVERIFY(!CrmAkisModel::fromJson(parse(R"({"remove":"no"})")));

        CrmAkisItemModel item = question("q", 3);
        // Set so that the round trip below covers a filled optional number as well as the empty
        // ones.
        item.score = 5;
        QCOMPARE(
            item.toJson().keys(),
            (QStringList{"objectId", "createdAt", "updatedAt", "parentId", "isQuestion",
                         "questionText", "answerText", "remove", "akisId", "orderNo", "answerType",
                         "description", "score", "createdUserId", "updatedUserId"}));
        // What is written reads back as it was.
        QCOMPARE(CrmAkisItemModel::fromJson(item.toJson().toObject()), item);
    }

    void detailReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The number of items read. A count cannot be -1, so a failed read stays distinct from an
        // empty flow, which gives 0.
        QTest::addColumn<int>("items"); // -1: the read fails

        // A flow without items is valid. Only a missing or wrongly typed list fails, as the rows
        // below show.
        QTest::newRow("empty kalemler")
            << QByteArray(R"({"detay":{"objectId":"f"},"kalemler":[]})") << 0;
        // The empty object counts as an item, since every field of an item has a default.
        QTest::newRow("two items")
            << QByteArray(R"({"detay":{"objectId":"f"},"kalemler":[{"objectId":"a"},{}]})") << 2;
        QTest::newRow("without kalemler") << QByteArray(R"({"detay":{"objectId":"f"}})") << -1;
        QTest::newRow("without detay") << QByteArray(R"({"kalemler":[]})") << -1;
        QTest::newRow("kalemler not a list")
            << QByteArray(R"({"detay":{},"kalemler":{"a":1}})") << -1;
        QTest::newRow("an item that is no object")
            << QByteArray(R"({"detay":{},"kalemler":["a"]})") << -1;
        // One bad item fails the whole answer. Dropping it instead would show a tree with a branch
        // missing and no sign of it.
        QTest::newRow("an item of the wrong kind")
            << QByteArray(R"({"detay":{},"kalemler":[{"orderNo":"x"}]})") << -1;
        QTest::newRow("a header of the wrong kind")
            << QByteArray(R"({"detay":{"type":3},"kalemler":[]})") << -1;
    }
    void detailReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, items);
        const auto detail = CrmAkisDetayModel::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(detail ? int(detail->kalemler.size()) : -1, items);
    }

    // With no items the lookups give an empty list or optional and the counts give 0, so callers
    // need no separate check before asking.
    void emptyFlow()
    {
        const CrmAkisController controller;
        QVERIFY(controller.getRootQuestions().isEmpty());
        QVERIFY(!controller.getRootQuestion());
        QVERIFY(!controller.getQuestion(std::nullopt));
        QCOMPARE(controller.getTreeDepth(), 0);
        QCOMPARE(controller.getTotalQuestionCount(), 0);
        QCOMPARE(controller.getTotalAnswerCount(), 0);
        // Numbering starts at 1, not 0.
        QCOMPARE(controller.getNextOrderNo(std::nullopt, true), 1);
        // A parent that is not among the items is no error: it has no children, so the first
        // number is given.
        QCOMPARE(controller.getNextOrderNo(QString("x"), false), 1);
    }

    void treeAnswers()
    {
        const CrmAkisController controller(sampleFlow());
        // Roots sorted by number; the first listed is still the one a run and the depth start at.
        QCOMPARE(ids(controller.getRootQuestions()), (QStringList{"q2", "q1"}));
        // q1 is numbered 2 but listed first. Sorting for display must not change which question a
        // run starts with.
        QCOMPARE(controller.getRootQuestion()->objectId, QStringLiteral("q1"));
        // No parent means the start of the flow, so this must agree with getRootQuestion.
        QCOMPARE(controller.getQuestion(std::nullopt)->objectId, QStringLiteral("q1"));
        // Sorted by number: a1 has 1, a4 has 2, a2 has 3.
        QCOMPARE(ids(controller.getAnswers("q1")), (QStringList{"a1", "a4", "a2"}));
        QCOMPARE(controller.getQuestion(QString("a1"))->objectId, QStringLiteral("q3"));
        QVERIFY(controller.hasChildQuestion("a3"));
        QVERIFY(!controller.hasChildQuestion("a2"));
        // The totals cover the whole list, also q2, which cannot be reached from q1.
        QCOMPARE(controller.getTotalQuestionCount(), 4);
        QCOMPARE(controller.getTotalAnswerCount(), 4);
        // q1, a1, q3, a3, q4 is the longest path. Only its three questions count as levels; the
        // answers between them add none.
        QCOMPARE(controller.getTreeDepth(), 3);
        // Measured from the given question, itself included: q3 and q4 make 2.
        QCOMPARE(controller.getTreeDepth(QString("q3")), 2);
        QCOMPARE(controller.getTreeDepth(QString("q2")), 1);
        // An answer's id, or no item, has no depth.
        QCOMPARE(controller.getTreeDepth(QString("a1")), 0);
        QCOMPARE(controller.getTreeDepth(QString("nothing")), 0);
    }

    void nextOrderNumber_data()
    {
        QTest::addColumn<QList<CrmAkisItemModel>>("items");
        QTest::addColumn<std::optional<QString>>("parent");
        QTest::addColumn<bool>("isQuestion");
        QTest::addColumn<int>("next");

        // f is a question directly under another question, a shape the sample flow does not have.
        // It puts both kinds under one parent, with 7 far from the answers' numbers so that mixing
        // them up would show.
        const QList<CrmAkisItemModel> mixed{question("q", 1), answer("a1", 1, "q"),
                                            answer("a4", 4, "q"), question("f", 7, QString("q"))};
        // Highest number plus one: 4 + 1 = 5. Counting the two answers would give 3, and including
        // f would give 8.
        QTest::newRow("answers 1 and 4 give 5, the question under q not counted")
            << mixed << std::optional<QString>("q") << false << 5;
        // Same parent, other kind: only f counts, so 7 + 1 = 8.
        QTest::newRow("questions under q count apart from its answers")
            << mixed << std::optional<QString>("q") << true << 8;
        QTest::newRow("the first answer of a question without answers")
            << mixed << std::optional<QString>("a1") << false << 1;
        QTest::newRow("the first follow-up of an answer")
            << mixed << std::optional<QString>("a4") << true << 1;
        // q is the only root and has number 1, so the next is 2; f has a parent and its 7 plays no
        // part.
        QTest::newRow("roots") << mixed << std::optional<QString>() << true << 2;
        // 1, 2 and 5 give 6. The free 3 and 4 are not filled, so a new item lands after the
        // existing ones.
        QTest::newRow("gaps are kept")
            << QList<CrmAkisItemModel>{question("x", 1), question("y", 2), question("z", 5)}
            << std::optional<QString>() << true << 6;
        // QString() is a parent that is set but empty. Only an unset parent makes a root, so the
        // item numbered 3 is ignored and the answer is 1, not 4.
        QTest::newRow("an empty-text parent is no root")
            << QList<CrmAkisItemModel>{question("x", 3, QString())} << std::optional<QString>()
            << true << 1;
    }
    void nextOrderNumber()
    {
        QFETCH(QList<CrmAkisItemModel>, items);
        QFETCH(std::optional<QString>, parent);
        QFETCH(bool, isQuestion);
        // The column has to hold the type the method returns, int, because QTEST reads it as that
        // type.
        QTEST(CrmAkisController(items).getNextOrderNo(parent, isQuestion), "next");
    }

    void anAnswerWithTwoFollowUpsShowsTheFirstListed()
    {
        const CrmAkisController controller({question("q", 1), answer("a", 1, "q"),
                                            question("second", 1, QString("a")),
                                            question("third", 2, QString("a"))});
        QCOMPARE(controller.getQuestion(QString("a"))->objectId, QStringLiteral("second"));
        QVERIFY(controller.hasChildQuestion("a"));
        // The two follow-ups stand side by side under the same answer, so together they add one
        // level.
        QCOMPARE(controller.getTreeDepth(), 2);
    }

    // A repeated id leads the walk back to an item it has seen: the walk must end.
    void aCycleEnds()
    {
        // Created before the controller, so that whatever is logged during the walk is caught.
        testsupport::LogCapture log;
        const CrmAkisController controller(
            {question("q", 1), answer("a", 1, "q"), question("q", 1, QString("a"))});
        // q and the repeated q make two levels, and the walk goes no deeper. The message checked
        // next shows that the repetition is reported, not passed over silently.
        QCOMPARE(controller.getTreeDepth(), 2);
        QVERIFY(log.contains(QStringLiteral("ikinci kez")));
    }

    void segmentAndStrategyBodies()
    {
        const core::OrderedJsonObject segment = segmentBody("  İnci  ", "   ");
        // The keys are compared as a list, so their order counts as well as their names.
        QCOMPARE(segment.keys(), (QStringList{"name", "description"}));
        QCOMPARE(segment.value("name").toString(), QStringLiteral("İnci"));
        QCOMPARE(segment.value("description"), QJsonValue(QString())); // "", never null

        // Three goals: one with blanks around its texts, one never filled in and one with only a
        // blank. They show that trimming goes into the list while rows stay.
        const core::OrderedJsonObject strategy =
            stratejiBody({.name = " Yenileme ",
                          .type = " Elde tutma ",
                          .aciklama = "  ",
                          .hedefler = {{" Oran ", " %70 "}, {}, {"", " "}}});
        QCOMPARE(strategy.keys(),
                 (QStringList{"name", "type", "aciklama", "hedefler", "startDate", "expiryDate"}));
        QCOMPARE(strategy.value("name").toString(), QStringLiteral("Yenileme"));
        QCOMPARE(strategy.value("type").toString(), QStringLiteral("Elde tutma"));
        QCOMPARE(strategy.value("aciklama").toString(), QString());
        // Dates that are not given go as null with their keys present, unlike the blank aciklama,
        // which goes as empty text.
        QVERIFY(strategy.value("startDate").isNull());
        QVERIFY(strategy.value("expiryDate").isNull());
        const QJsonArray goals = strategy.value("hedefler").toArray();
        QCOMPARE(goals.size(), 3); // empty rows are kept
        QCOMPARE(goals.at(0).toObject(), (QJsonObject{{"hedef", "Oran"}, {"olcum", "%70"}}));
        // The single blank is trimmed to "", so a row of blanks ends up the same as an untouched
        // one.
        QCOMPARE(goals.at(2).toObject(), (QJsonObject{{"hedef", ""}, {"olcum", ""}}));
        QVERIFY(stratejiBody({.name = "x"}).value("hedefler").toArray().isEmpty());
        // Needed beside the line above: toArray gives an empty array for a null or missing value
        // too, so only this shows that a real list is sent.
        QVERIFY(stratejiBody({.name = "x"}).value("hedefler").isArray());
    }

    void itemBodies_data()
    {
        QTest::addColumn<AkisKalemFields>("kalem");
        QTest::addColumn<QByteArray>("json");

        // The blank description becomes null here, whereas a segment's blank description goes as
        // "". The two bodies follow different rules and cannot share one helper for blank text
        // unchanged.
        QTest::newRow("root question: parent and answer null")
            << AkisKalemFields{.isQuestion = true,
                               .orderNo = 1,
                               .questionText = QString(" Ne? "),
                               .description = QString("  ")}
            << QByteArray(R"({"parentId":null,"isQuestion":true,"questionText":"Ne?",)"
                          R"("answerText":null,"answerType":null,"description":null,"orderNo":1})");
        QTest::newRow("follow-up question with a description")
            << AkisKalemFields{.isQuestion = true,
                               .orderNo = 2,
                               .parentId = QString("a1"),
                               .questionText = QString("Neden?"),
                               .description = QString(" kısa ")}
            << QByteArray(
                   R"({"parentId":"a1","isQuestion":true,"questionText":"Neden?",)"
                   R"("answerText":null,"answerType":null,"description":"kısa","orderNo":2})");
        // The kind decides which texts are sent. An answer drops the question text and description
        // even when they are filled, so leftovers from a form do not reach the request.
        QTest::newRow("answer: question and description null")
            << AkisKalemFields{.isQuestion = false,
                               .orderNo = 3,
                               .parentId = QString("q1"),
                               .questionText = QString("stray"),
                               .answerText = QString(" Evet "),
                               .description = QString("stray")}
            << QByteArray(
                   R"({"parentId":"q1","isQuestion":false,"questionText":null,)"
                   R"("answerText":"Evet","answerType":null,"description":null,"orderNo":3})");
        // The body turns an empty parent into null, which makes the item a root once stored. The
        // controller does not treat the two alike: there an empty parent is no root.
        QTest::newRow("an empty parent goes as null")
            << AkisKalemFields{.isQuestion = true,
                               .orderNo = 1,
                               .parentId = QString(),
                               .questionText = QString("S")}
            << QByteArray(R"({"parentId":null,"isQuestion":true,"questionText":"S",)"
                          R"("answerText":null,"answerType":null,"description":null,"orderNo":1})");
    }
    void itemBodies()
    {
        QFETCH(AkisKalemFields, kalem);
        QFETCH(QByteArray, json);
        // Compares the exact bytes, which covers key order, compact spacing and unescaped
        // non-ASCII letters such as those in "kısa". Comparing parsed objects would miss all
        // three.
        QCOMPARE(akisKalemBody(kalem).toJson(), json);
    }
};

// Starts without a GUI application: these tests use records, the controller and bodies but no
// widgets.
QTEST_GUILESS_MAIN(TestSegmentRecords)
#include "tst_segment_records.moc"
