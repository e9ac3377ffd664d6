// The shared cell and header builders: each sets exactly the fields its reports draw by, and
// leaves every other field of the view at its default.
#include "core/i18n/lang.h"
#include "report/column/cell_builders.h"
#include "template/theme/theme_access.h"

#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;
using report::CellKind;
using report::CellView;
using report::ReportHeaderCell;

// QTest::addColumn() takes only types known to Qt's meta-type system, so each function and list
// type used as a column below is declared first.
Q_DECLARE_METATYPE(std::function<CellView()>)
Q_DECLARE_METATYPE(std::function<CellView(CellView)>)
Q_DECLARE_METATYPE(std::function<QList<ReportHeaderCell>()>)
Q_DECLARE_METATYPE(QList<ReportHeaderCell>)

namespace {

// Every field of a view, named, so that a difference says which field it is.
QStringList fieldsOf(const CellView &view)
{
    // Alpha is part of the text, so 4caf50 at full opacity reads "#ff4caf50", and an unset colour
    // reads "none" instead of looking like black.
    auto colour = [](const std::optional<QColor> &c) {
        return c ? c->name(QColor::HexArgb) : QStringLiteral("none");
    };
    // A field added to CellView needs an entry here as well, otherwise the comparison in cells()
    // cannot notice that a builder changed it. The nested list of fields enters by its size.
    QStringList fields;
    fields << u"kind=%1"_s.arg(int(view.kind)) << u"text=" + view.text
           << u"flag=%1"_s.arg(view.flag) << u"fields=%1"_s.arg(view.fields.size())
           << u"avatar=" + view.avatar.url + u'|' + view.avatar.nameSurname +
                  (view.avatar.isWoman ? u"|w" : u"|m")
           << u"initials=" + view.initials << u"detail=" + view.detail
           << u"detailColour=" + colour(view.detailColour) << u"colour=" + colour(view.colour)
           << u"small=%1"_s.arg(view.small) << u"pixelSize=%1"_s.arg(view.pixelSize)
           << u"badge=%1"_s.arg(view.badge) << u"centred=%1"_s.arg(view.centred)
           << u"leftToRight=%1"_s.arg(view.leftToRight) << u"bold=%1"_s.arg(view.bold)
           << u"icon=" + view.icon << u"iconSize=%1"_s.arg(view.iconSize)
           << u"toolTip=" + view.toolTip << u"bordered=%1"_s.arg(view.bordered)
           << u"trailing=%1"_s.arg(view.trailing) << u"weight=%1"_s.arg(view.weight);
    return fields;
}

// One string for each header cell, so a missing or surplus cell shows up as a different list
// length. Unset alignment and style read "none", which keeps them apart from a value that was set
// to zero or left empty.
QStringList fieldsOf(const QList<ReportHeaderCell> &cells)
{
    QStringList fields;
    for (const ReportHeaderCell &cell : cells)
        fields << u"text=" + cell.text + u" centred=%1"_s.arg(cell.centred) + u" align=" +
                      (cell.align ? QString::number(int(*cell.align)) : u"none"_s) + u" style=" +
                      (cell.style ? cell.style->toString() : u"none"_s);
    return fields;
}

// Builds an expected header cell. The style stays unset, so a builder that sets one fails the
// comparison.
ReportHeaderCell header(const QString &text, bool centred,
                        std::optional<Qt::Alignment> align = std::nullopt)
{
    ReportHeaderCell cell;
    cell.text = text;
    cell.centred = centred;
    cell.align = align;
    return cell;
}

} // namespace

// Both tests are driven by tables whose rows hold functions. The builder under test therefore runs
// inside the test function, and both sides are turned into named strings by fieldsOf() before they
// are compared.
class TestCellBuilders : public QObject
{
    Q_OBJECT

private slots:
    // The header builders look their keys up in the loaded language, so this has to succeed before
    // any row is built. When initTestCase() fails, QTest runs none of the tests.
    void initTestCase() { QVERIFY(core::Lang::load(QStringLiteral("tr"))); }

    void cells_data()
    {
        QTest::addColumn<std::function<CellView()>>("build");
        // The default view with the fields the builder must set.
        QTest::addColumn<std::function<CellView(CellView)>>("expected");

        const QColor tint(0x4c, 0xaf, 0x50);
        // Read from the theme and not written out, so the linkCell row holds for whatever primary
        // colour the theme has.
        const QColor primary = tmpl::getColors().primary;
        QTest::newRow("textCell at the leading edge")
            << std::function([] { return report::textCell(u"Ayşe"_s); })
            << std::function([](CellView v) {
                   v.kind = CellKind::Text;
                   v.text = u"Ayşe"_s;
                   return v;
               });
        // A null text must not change the kind here. This is the difference from
        // textOrEmptyCell(), whose row without text expects the default kind.
        QTest::newRow("textCell centred, without text still a text cell")
            << std::function([] { return report::textCell(QString(), true); })
            << std::function([](CellView v) {
                   v.kind = CellKind::Text;
                   v.centred = true;
                   return v;
               });
        QTest::newRow("textOrEmptyCell with text")
            << std::function([] { return report::textOrEmptyCell(u"12"_s, true); })
            << std::function([](CellView v) {
                   v.kind = CellKind::Text;
                   v.text = u"12"_s;
                   v.centred = true;
                   return v;
               });
        // The kind is not set in the expected view and so stays at its default, yet the centring
        // asked for is still applied.
        QTest::newRow("textOrEmptyCell without text")
            << std::function([] { return report::textOrEmptyCell(QString(), true); })
            << std::function([](CellView v) {
                   v.centred = true;
                   return v;
               });
        // The tint goes into both functions by value, because they run after cells_data() has
        // returned and its locals are gone.
        QTest::newRow("badgeCell")
            << std::function([tint] { return report::badgeCell(u"Aktif"_s, tint); })
            << std::function([tint](CellView v) {
                   v.kind = CellKind::Text;
                   v.text = u"Aktif"_s;
                   v.centred = true;
                   v.badge = true;
                   v.colour = tint;
                   return v;
               });
        // The emphasis comes from the weight of 500 alone; the bold flag has to stay at its
        // default.
        QTest::newRow("linkCell") << std::function([] { return report::linkCell(u"Ali Veli"_s); })
                                  << std::function([primary](CellView v) {
                                         v.kind = CellKind::Text;
                                         v.text = u"Ali Veli"_s;
                                         v.centred = true;
                                         v.colour = primary;
                                         v.weight = 500;
                                         return v;
                                     });
        // The first argument becomes the main text and the second the detail. The grey belongs to
        // the detail only, so the colour of the main text has to remain unset.
        QTest::newRow("detailCell")
            << std::function([] { return report::detailCell(u"01-02-2026"_s, u"09:30"_s); })
            << std::function([](CellView v) {
                   v.kind = CellKind::Text;
                   v.text = u"01-02-2026"_s;
                   v.centred = true;
                   v.small = true;
                   v.detail = u"09:30"_s;
                   v.detailColour = QColor(0x75, 0x75, 0x75);
                   return v;
               });
    }

    void cells()
    {
        QFETCH(std::function<CellView()>, build);
        QFETCH(std::function<CellView(CellView)>, expected);
        // The expected function starts from a fresh CellView, so each field it does not touch is
        // checked against its default.
        QCOMPARE(fieldsOf(build()), fieldsOf(expected(CellView{})));
    }

    void headers_data()
    {
        QTest::addColumn<std::function<QList<ReportHeaderCell>()>>("build");
        QTest::addColumn<QList<ReportHeaderCell>>("expected");

        // The expected texts come from the same catalogue the builders use, so rewording a
        // translation does not break the rows.
        const QHash<QString, QString> tr = core::Lang::catalogue(QStringLiteral("tr"));
        const QString date = tr.value(QStringLiteral("tarih"));
        const QString name = tr.value(QStringLiteral("ad_soyad"));
        // QHash::value() gives an empty text for a missing key, and an expected header would then
        // look like a blank one. Stopping here keeps such a row from being added.
        QVERIFY(!date.isEmpty() && !name.isEmpty());
        const Qt::Alignment leading = Qt::AlignLeading | Qt::AlignVCenter;

        QTest::newRow("headerCell centred")
            << std::function([] { return QList{report::headerCell("tarih", true)}; })
            << QList{header(date, true)};
        // Not centred and still without an alignment: headerCell() leaves that choice open, while
        // alignedHeaderCell() below fills it in.
        QTest::newRow("headerCell at the leading edge, no alignment of its own")
            << std::function([] { return QList{report::headerCell("tarih", false)}; })
            << QList{header(date, false)};
        // A null key and an empty key both give a blank text, and the centred flag is passed on in
        // either case.
        QTest::newRow("headerCell without a key is blank") << std::function([] {
            return QList{report::headerCell(nullptr, true), report::headerCell("", false)};
        }) << QList{header({}, true), header({}, false)};
        // A centred cell needs no alignment, so none is expected even from the aligned builder.
        QTest::newRow("alignedHeaderCell centred")
            << std::function([] { return QList{report::alignedHeaderCell("tarih")}; })
            << QList{header(date, true)};
        // The one row that expects an alignment: leading and vertically centred, set together with
        // centred being false.
        QTest::newRow("alignedHeaderCell at the leading edge")
            << std::function([] { return QList{report::alignedHeaderCell("tarih", false)}; })
            << QList{header(date, false, leading)};
        // The cells come out in the order of the keys and share the one centred flag. This row
        // passes a QStringList, the next one a braced list of literals.
        QTest::newRow("headerCells of a key list") << std::function([] {
            return report::headerCells(QStringList{u"tarih"_s, u"ad_soyad"_s}, true);
        }) << QList{header(date, true), header(name, true)};
        QTest::newRow("headerCells of keys, at the leading edge") << std::function([] {
            return report::headerCells({"tarih", "ad_soyad"}, false);
        }) << QList{header(date, false), header(name, false)};
    }

    void headers()
    {
        QFETCH(std::function<QList<ReportHeaderCell>()>, build);
        QFETCH(QList<ReportHeaderCell>, expected);
        // Comparing lists of strings makes QCOMPARE name the first header cell that differs, with
        // all its fields.
        QCOMPARE(fieldsOf(build()), fieldsOf(expected));
    }
};

QTEST_MAIN(TestCellBuilders)
#include "tst_cell_builders.moc"
