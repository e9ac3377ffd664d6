// The calendar card's occupancy line and the preparation of a load: the count, "(dolu)" and
// "gecmis" never overlap in either direction or at narrow widths (a table of the layout, then
// the delegate's own layout in Turkish and Arabic with the screens written when
// STRAVON_RENDER_DIR is set), and a prepared load carries each day's records with the heights
// of its first cards, the rest measured after.
#include "core/i18n/lang.h"
#include "module/tavelo/view/page/dersler_page.h"
#include "module/tavelo/view/widget/participant_list.h"
#include "module/tavelo/view/widget/session_card.h"
#include "support/render.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace tavelo;

namespace {

QString localStart(int days, int hour)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, 0))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// A full session with three participants that has already begun: all three parts show.
QJsonObject fullPastSession()
{
    QJsonArray participants;
    for (int i = 0; i < 3; ++i)
        participants.append(QJsonObject{{"customerName", QStringLiteral("Üye %1").arg(i)},
                                        {"onaylandi", true},
                                        {"katildi", i != 1}});
    return {{"id", "s1"},
            {"type", "lesson"},
            {"title", "Reformer Pilates"},
            {"startDate", localStart(-1, 9)},
            {"endDate", localStart(-1, 10)},
            {"coachName", "Cem Yücel"},
            {"studioName", "Stüdyo A"},
            {"katilimciSayisi", 12},
            {"kontenjan", 10},
            {"participants", participants}};
}

// No two parts share a pixel, each lies inside the line, the count starts at the leading edge
// and "(dolu)" follows it on the trailing side.
void checkParts(const OccupancyParts &parts, const QRect &line, bool rtl)
{
    const QList<QRect> all{parts.count, parts.full, parts.past};
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i).isEmpty())
            continue;
        QVERIFY2(line.contains(all.at(i)),
                 qPrintable(QStringLiteral("part %1 leaves the line").arg(i)));
        for (qsizetype j = i + 1; j < all.size(); ++j)
            QVERIFY2(!all.at(i).intersects(all.at(j)),
                     qPrintable(QStringLiteral("parts %1 and %2 overlap").arg(i).arg(j)));
    }
    if (!parts.count.isEmpty())
        QCOMPARE(rtl ? parts.count.right() : parts.count.left(), rtl ? line.right() : line.left());
    if (!parts.full.isEmpty() && !parts.count.isEmpty())
        QVERIFY(rtl ? parts.full.right() < parts.count.left()
                    : parts.full.left() > parts.count.right());
    if (!parts.past.isEmpty())
        QCOMPARE(rtl ? parts.past.left() : parts.past.right(), rtl ? line.left() : line.right());
}

} // namespace

class TestSessionCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

    // Paints the card on `image` and writes it when STRAVON_RENDER_DIR is set.
    static void render(SessionCardDelegate &delegate, const QStyleOptionViewItem &option,
                       const QModelIndex &index, QImage &image, const QString &name)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
        painter.end();
        testsupport::saveRender(image, name);
    }

private slots:
    void initTestCase() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanupTestCase()
    {
        core::Lang::load(QStringLiteral("tr"));
        m_theme.reset();
    }

    // The session list and the participant list keep the item-model contract through a fill,
    // a refill with other rows and an empty list, as the page hands them its replies.
    void listModelsKeepTheModelContract()
    {
        SessionListModel sessions;
        QAbstractItemModelTester sessionsTester(
            &sessions, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QJsonObject other = fullPastSession();
        other.insert(QStringLiteral("id"), QStringLiteral("s2"));
        sessions.setRecords({fullPastSession(), other});
        QCOMPARE(sessions.rowCount(), 2);
        QVERIFY(sessions.cardHeight(1) > 0);
        sessions.setRecords({other}, {120});
        QCOMPARE(sessions.index(0).data(SessionListModel::RecordRole).toJsonObject(), other);
        sessions.setRecords({});
        QCOMPARE(sessions.rowCount(), 0);

        ParticipantListModel participants;
        QAbstractItemModelTester participantsTester(
            &participants, QAbstractItemModelTester::FailureReportingMode::QtTest);
        DetailGroups groups;
        for (const char *name : {"Zeynep Kaya", "Ali Er"})
            groups.normal.append(QJsonObject{{QStringLiteral("userId"), QString::fromLatin1(name)},
                                             {QStringLiteral("nameSurname"), name}});
        groups.mazeretli.append(
            QJsonObject{{QStringLiteral("userId"), QStringLiteral("m1")},
                        {QStringLiteral("nameSurname"), QStringLiteral("Mazeret")}});
        participants.setRows(participantRows(groups, true));
        const int filled = participants.rowCount();
        QVERIFY(filled >= 3);
        groups.normal.removeLast();
        participants.setRows(participantRows(groups, true));
        QVERIFY(participants.rowCount() < filled);
        participants.setRows({});
        QCOMPARE(participants.rowCount(), 0);
    }

    void occupancyPartsNeverOverlap_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<int>("lineWidth");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("past");
        for (const bool rtl : {false, true}) {
            const char *dir = rtl ? "rtl" : "ltr";
            QTest::addRow("%s wide, all three", dir) << rtl << 260 << 60 << 50 << 45;
            QTest::addRow("%s wide, no past", dir) << rtl << 260 << 60 << 50 << 0;
            QTest::addRow("%s wide, not full", dir) << rtl << 260 << 60 << 0 << 45;
            QTest::addRow("%s just fits", dir) << rtl << 167 << 60 << 50 << 45;
            QTest::addRow("%s narrow", dir) << rtl << 120 << 60 << 50 << 45;
            QTest::addRow("%s count only fits", dir) << rtl << 62 << 60 << 50 << 45;
            QTest::addRow("%s narrower than the count", dir) << rtl << 40 << 60 << 50 << 45;
            QTest::addRow("%s no room", dir) << rtl << 0 << 60 << 50 << 45;
        }
    }
    void occupancyPartsNeverOverlap()
    {
        QFETCH(bool, rtl);
        QFETCH(int, lineWidth);
        QFETCH(int, count);
        QFETCH(int, full);
        QFETCH(int, past);
        const QRect line(20, 40, lineWidth, 18);
        const OccupancyParts parts = occupancyParts(line, rtl, count, full, past);
        checkParts(parts, line, rtl);
        // Whatever fits keeps its width; the count is served first, then "(dolu)".
        QCOMPARE(parts.count.width(), std::min(count, lineWidth));
        if (lineWidth >= count + full + past + 12) {
            QCOMPARE(parts.full.width(), full);
            QCOMPARE(parts.past.width(), past);
        }
    }

    // A participant card's four buttons: each label is shown whole on a normal detail column
    // (the long "bu_seans_yok_say" was cut when the row was split in equal quarters), and at
    // any width the buttons stay inside the card without overlapping, in either direction.
    void participantButtonsKeepTheirLabels_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("width");
        for (const char *lang : {"tr", "ar"}) {
            QTest::addRow("%s detail column", lang) << QString::fromLatin1(lang) << 470;
            QTest::addRow("%s narrow", lang) << QString::fromLatin1(lang) << 260;
        }
    }
    void participantButtonsKeepTheirLabels()
    {
        QFETCH(QString, lang);
        QFETCH(int, width);
        core::Lang::load(lang);
        const bool rtl = lang == QLatin1String("ar");
        ParticipantDelegate delegate;
        delegate.setPermissions({true, true, true, true, true});
        const QJsonObject open{{QStringLiteral("userId"), QStringLiteral("u1")},
                               {QStringLiteral("nameSurname"), QStringLiteral("Zeynep Kaya")}};
        QFont small = QApplication::font();
        small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1.5));
        const QFontMetrics metrics(small);
        const QRect card(0, 0, width, 200);
        QList<QRect> buttons;
        int needed = 0;
        for (const auto &[key, rect] : delegate.controls(open, card, rtl, QApplication::font())) {
            if (key == QLatin1String("sil") || key == QLatin1String("profil"))
                continue;
            QVERIFY2(card.contains(rect), qPrintable(key));
            for (const QRect &other : std::as_const(buttons))
                QVERIFY2(!other.intersects(rect), qPrintable(key));
            buttons.append(rect);
            const int label = metrics.horizontalAdvance(core::Lang::txt(key));
            needed += label + 4;
            if (width >= 470)
                QVERIFY2(rect.width() >= label, qPrintable(core::Lang::txt(key)));
        }
        QCOMPARE(buttons.size(), 4);
        // Reading order: the first button on the reading side's edge.
        QVERIFY(rtl ? buttons.first().left() > buttons.last().left()
                    : buttons.first().left() < buttons.last().left());
        QVERIFY(width < 470 || needed <= width - 60);
    }

    // A participant card in Arabic: the name stands beside the gender circle on the right, as
    // a right-to-left painter does not mirror the places a second time (it drew the names on the
    // left, away from their circles). Two cards differing only in the name differ only on the
    // reading side.
    void participantNameOnTheReadingSide_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }
    void participantNameOnTheReadingSide()
    {
        QFETCH(bool, rtl);
        core::Lang::load(rtl ? QStringLiteral("ar") : QStringLiteral("tr"));
        ParticipantDelegate delegate;
        const auto card = [&](const QString &name) {
            ParticipantListModel model;
            DetailGroups groups;
            groups.normal.append(QJsonObject{{QStringLiteral("userId"), QStringLiteral("u1")},
                                             {QStringLiteral("nameSurname"), name},
                                             {QStringLiteral("isFromRoutine"), true}});
            model.setRows(participantRows(groups, true));
            QStyleOptionViewItem option;
            option.font = QApplication::font();
            option.palette = QApplication::palette();
            option.direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
            option.rect = QRect(0, 0, 480, 140);
            QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setLayoutDirection(option.direction);
            delegate.paint(&painter, option, model.index(1));
            return image;
        };
        const QImage first = card(QStringLiteral("Zeynep Kaya"));
        const QImage second = card(QStringLiteral("Ali Er"));
        int leftHalf = 0;
        int rightHalf = 0;
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x) {
                if (first.pixel(x, y) != second.pixel(x, y))
                    ++(x < first.width() / 2 ? leftHalf : rightHalf);
            }
        }
        QVERIFY(leftHalf + rightHalf > 0);
        QCOMPARE(rtl ? leftHalf : rightHalf, 0);
    }

    // The delegate places the parts it paints by the same layout, with the card's fonts and
    // texts: "(dolu)" beside the count in Arabic as in Turkish, whole on a normal column.
    void cardKeepsTheFullMarkBesideTheCount_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("width");
        for (const char *lang : {"tr", "ar"}) {
            QTest::addRow("%s column", lang) << QString::fromLatin1(lang) << 300;
            QTest::addRow("%s narrow", lang) << QString::fromLatin1(lang) << 150;
            QTest::addRow("%s very narrow", lang) << QString::fromLatin1(lang) << 90;
        }
    }
    void cardKeepsTheFullMarkBesideTheCount()
    {
        QFETCH(QString, lang);
        QFETCH(int, width);
        core::Lang::load(lang);
        const bool rtl = lang == QLatin1String("ar");
        SessionCardDelegate delegate(false);
        SessionListModel model;
        const QJsonObject record = fullPastSession();
        model.setRecords({record});
        const QModelIndex index = model.index(0);
        QStyleOptionViewItem option;
        option.font = QApplication::font();
        option.palette = QApplication::palette();
        option.direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        option.rect = QRect(0, 0, width, SessionCardDelegate::cardHeight(record));

        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        render(delegate, option, index, image,
               QStringLiteral("tavelo_card_full_%1_%2").arg(lang).arg(width));
        const OccupancyParts parts = delegate.occupancyOf(option, index, &image);
        QVERIFY(!parts.count.isEmpty());
        // The card's content line: the card less its margins.
        const QRect line(12, parts.count.top(), width - 24, parts.count.height());
        checkParts(parts, line, rtl);
        if (width >= 300) {
            // Room for everything: the count and "(dolu)" are shown whole, not elided.
            QFont bold = option.font;
            bold.setBold(true);
            const QFontMetrics metrics(bold, &image);
            const QString count = QStringLiteral("12/10");
            QCOMPARE(metrics.elidedText(count, Qt::ElideRight, parts.count.width() - 18), count);
            const QString full =
                QLatin1Char('(') + core::Lang::txt(QStringLiteral("dolu")) + QLatin1Char(')');
            QCOMPARE(metrics.elidedText(full, Qt::ElideRight, parts.full.width()), full);
            QVERIFY(!parts.past.isEmpty());
        }
    }

    // A prepared load holds each day's records in order with the heights their cards take.
    // Read side by side on the pool (more records than one stretch, unreadable and zoned starts
    // among them), a load groups as the plain reading does, and carries the heights of each
    // day's first cards.
    void preparedLoadCarriesTheHeights()
    {
        QJsonArray results;
        for (int i = 0; i < 2500; ++i) {
            QJsonObject record = fullPastSession();
            record.insert("id", QStringLiteral("s%1").arg(i));
            record.insert("startDate", localStart(i % 3, 6 + i % 12));
            if (i % 5 == 0)
                record.insert("participants", QJsonArray{});
            if (i % 97 == 0)
                record.insert("startDate", QStringLiteral("bozuk %1").arg(i));
            if (i % 89 == 0)
                record.insert("startDate",
                              QDateTime(QDate::currentDate().addDays(i % 3), QTime(12, 0))
                                  .toUTC()
                                  .toString(Qt::ISODate));
            results.append(record);
        }
        results.append(QStringLiteral("not a record"));
        const PreparedCalendar prepared = prepareCalendar(results);
        const CalendarDays grouped = groupCalendar(results);
        QCOMPARE(prepared.month.sessions.size(), 2500);
        QCOMPARE(prepared.month.sessions, grouped.sessions);
        QCOMPARE(prepared.month.byDay, grouped.byDay);
        // The first cards of each day before the first frame, every card after it.
        const QHash<QDate, QList<int>> all =
            measureCalendar(prepared.month.byDay, prepared.dayHeights);
        QCOMPARE(all.size(), 3);
        for (auto day = prepared.month.byDay.cbegin(); day != prepared.month.byDay.cend(); ++day) {
            const QList<int> first = prepared.dayHeights.value(day.key());
            QCOMPARE(first.size(), 12);
            const QList<int> heights = all.value(day.key());
            QCOMPARE(heights.size(), day->size());
            QCOMPARE(heights.first(12), first);
            for (qsizetype i = 0; i < day->size(); ++i)
                QCOMPARE(heights.at(i), SessionCardDelegate::cardHeight(day->at(i)));
        }
    }
};

QTEST_MAIN(TestSessionCard)
#include "tst_session_card.moc"
