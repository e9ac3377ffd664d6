// Direction-aware wrappers, the 12-column grid and the label that shrinks to fit.
#include "widget/display/shrink_label.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/layout/s_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace widget;

namespace {

QWidget *box(int w, int h)
{
    auto *b = new QWidget;
    b->setFixedSize(w, h);
    return b;
}

// Lays `content` out in a 300 by 100 window in the given direction and returns the window.
std::unique_ptr<QWidget> host(QWidget *content, Qt::LayoutDirection direction)
{
    auto window = std::make_unique<QWidget>();
    window->setLayoutDirection(direction);
    window->resize(300, 100);
    if (content) {
        content->setParent(window.get());
        content->setGeometry(window->rect());
    }
    window->show();
    QApplication::processEvents();
    return window;
}

// A part of a page rebuilt from its state on every change, the way the module pages do it: a
// drop-down, a text field and a button, each of which changes the state from its own signal, so
// each is replaced while its own code is still running.
class SelfRebuildingPart : public QWidget
{
public:
    SelfRebuildingPart()
    {
        new QVBoxLayout(this);
        rebuild();
    }
    void rebuild()
    {
        ++builds;
        widget::clearLayout(layout());
        auto *row = new QHBoxLayout;
        auto *choice = new QComboBox(this);
        choice->setObjectName(QStringLiteral("choice"));
        choice->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        choice->setCurrentIndex(chosen);
        connect(choice, &QComboBox::currentIndexChanged, this, [this](int index) {
            chosen = index;
            rebuild();
        });
        row->addWidget(choice);
        auto *field = new QLineEdit(typed, this);
        field->setObjectName(QStringLiteral("field"));
        connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
            typed = text;
            rebuild();
        });
        row->addWidget(field);
        static_cast<QVBoxLayout *>(layout())->addLayout(row);
        auto *again = new QPushButton(QStringLiteral("again"), this);
        again->setObjectName(QStringLiteral("again"));
        connect(again, &QPushButton::clicked, this, [this] { rebuild(); });
        layout()->addWidget(again);
    }
    template <typename T> T *only(const QString &name) const
    {
        const QList<T *> found = findChildren<T *>(name);
        return found.size() == 1 ? found.first() : nullptr;
    }

    int builds = 0;
    int chosen = 0;
    QString typed;
};

} // namespace

class TestWidgetLayout : public QObject
{
    Q_OBJECT

private slots:
    void alignConversion_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("expected");
        const auto abs = [](Qt::Alignment a) { return int(a | Qt::AlignAbsolute); };
        QTest::newRow("centre left")
            << abs(Qt::AlignLeft | Qt::AlignVCenter) << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("top right")
            << abs(Qt::AlignRight | Qt::AlignTop) << int(Qt::AlignRight | Qt::AlignTop);
        QTest::newRow("bottom left")
            << abs(Qt::AlignLeft | Qt::AlignBottom) << int(Qt::AlignLeft | Qt::AlignBottom);
        QTest::newRow("centre stays") << abs(Qt::AlignCenter) << abs(Qt::AlignCenter);
        QTest::newRow("top centre stays")
            << abs(Qt::AlignHCenter | Qt::AlignTop) << abs(Qt::AlignHCenter | Qt::AlignTop);
        QTest::newRow("already directional")
            << int(Qt::AlignLeading | Qt::AlignVCenter) << int(Qt::AlignLeading | Qt::AlignVCenter);
    }
    void alignConversion()
    {
        QFETCH(int, given);
        QFETCH(int, expected);
        QCOMPARE(int(SAlign::convertToDirectional(Qt::Alignment(given))), expected);
    }

    // Each wrapper's child, laid out left-to-right and right-to-left in a 300 by 100 box.
    void wrappersMirror_data()
    {
        QTest::addColumn<QString>("wrapper");
        QTest::addColumn<QRect>("ltr");
        QTest::addColumn<QRect>("rtl");
        QTest::newRow("SAlign absolute centre left")
            << "alignLeft" << QRect(0, 40, 20, 20) << QRect(280, 40, 20, 20);
        QTest::newRow("SAlign centre unchanged")
            << "alignCenter" << QRect(140, 40, 20, 20) << QRect(140, 40, 20, 20);
        QTest::newRow("SPadding left 8 right 0")
            << "padding" << QRect(8, 0, 292, 100) << QRect(0, 0, 292, 100);
        QTest::newRow("SPositioned right 7 top 1")
            << "positioned" << QRect(273, 1, 20, 20) << QRect(7, 1, 20, 20);
        QTest::newRow("SRow starts at the start edge")
            << "row" << QRect(0, 40, 20, 20) << QRect(280, 40, 20, 20);
        QTest::newRow("SColumn aligns to the start edge")
            << "column" << QRect(0, 0, 20, 20) << QRect(280, 0, 20, 20);
    }
    void wrappersMirror()
    {
        QFETCH(QString, wrapper);
        QFETCH(QRect, ltr);
        QFETCH(QRect, rtl);
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QWidget *child = nullptr;
            QWidget *content = nullptr;
            std::unique_ptr<QWidget> window;
            if (wrapper == u"positioned") {
                window = host(nullptr, direction);
                child = box(20, 20);
                new SPositioned(child, {.right = 7, .top = 1}, window.get());
                QApplication::processEvents();
            } else {
                if (wrapper == u"alignLeft") {
                    child = box(20, 20);
                    content =
                        new SAlign(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute, child);
                } else if (wrapper == u"alignCenter") {
                    child = box(20, 20);
                    content = new SAlign(Qt::AlignCenter | Qt::AlignAbsolute, child);
                } else if (wrapper == u"padding") {
                    child = new QWidget;
                    content = new SPadding(child, QMargins(8, 0, 0, 0));
                } else if (wrapper == u"row") {
                    child = box(20, 20);
                    content = new SRow({child, box(30, 10)});
                } else {
                    child = box(20, 20);
                    content = new SColumn({child, box(30, 10)});
                }
                window = host(content, direction);
            }
            const QRect shown(child->mapTo(window.get(), QPoint(0, 0)), child->size());
            QCOMPARE(shown, direction == Qt::LeftToRight ? ltr : rtl);
        }
    }

    void dividerDrawsWithoutTheme()
    {
        // No template applied: no extension, so the toolkit's divider colour is used.
        SDivider divider;
        divider.resize(100, 16);
        QVERIFY(divider.lineColor().isValid());
        const QImage image = divider.grab().toImage();
        QCOMPARE(image.pixelColor(50, 8).rgba(), divider.lineColor().rgba());
    }

    void gridSpansPerWidthClass_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("widthClass");
        QTest::addColumn<QList<int>>("rowsOfChildren");
        // Children span xs 12, sm 6, md 4, lg 3, xl 2 (the second child: xs 6, else inherits).
        QTest::newRow("575 xs") << 575 << "xs" << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("576 sm") << 576 << "sm" << QList<int>{0, 0, 1, 1, 2};
        QTest::newRow("767 sm") << 767 << "sm" << QList<int>{0, 0, 1, 1, 2};
        QTest::newRow("768 md") << 768 << "md" << QList<int>{0, 0, 0, 1, 1};
        QTest::newRow("991 md") << 991 << "md" << QList<int>{0, 0, 0, 1, 1};
        QTest::newRow("992 lg") << 992 << "lg" << QList<int>{0, 0, 0, 0, 1};
        QTest::newRow("1199 lg") << 1199 << "lg" << QList<int>{0, 0, 0, 0, 1};
        QTest::newRow("1200 xl") << 1200 << "xl" << QList<int>{0, 0, 0, 0, 0};
    }
    void gridSpansPerWidthClass()
    {
        QFETCH(int, windowWidth);
        QFETCH(QString, widthClass);
        QFETCH(QList<int>, rowsOfChildren);
        const QStringList names = {"xs", "sm", "md", "lg", "xl"};
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QWidget window;
            window.setLayoutDirection(direction);
            auto *grid = new ResponsiveGridLayout(&window);
            const GridSpan span{.xs = 12, .sm = 6, .md = 4, .lg = 3, .xl = 2};
            QList<QWidget *> children;
            for (int i = 0; i < 5; ++i) {
                auto *child = new QWidget;
                child->setMinimumHeight(30);
                children.append(child);
                grid->addWidget(
                    child, i == 1 ? GridSpan{.xs = 6, .sm = 6, .md = 4, .lg = 3, .xl = 2} : span);
            }
            window.resize(windowWidth, 400);
            window.show();
            QApplication::processEvents();
            QCOMPARE(names.at(int(grid->currentClass())), widthClass);
            for (int i = 0; i < children.size(); ++i) {
                QCOMPARE(children[i]->y() / 30, rowsOfChildren[i]);
                const int expectedSpan =
                    i == 1 && widthClass == u"xs" ? 6 : span.at(grid->currentClass());
                QVERIFY2(qAbs(children[i]->width() - expectedSpan * windowWidth / 12.0) <= 2,
                         qPrintable(QString::number(children[i]->width())));
            }
            // The first child of a row sits at the start edge.
            if (direction == Qt::LeftToRight)
                QCOMPARE(children[0]->x(), 0);
            else
                QCOMPARE(children[0]->geometry().right(), windowWidth - 1);
        }
    }

    // Quarter tiles of a grid that a wide column beside it leaves narrow: with whole cells they
    // break into halves, then whole rows, rather than squeeze below the widest tile's hint; a
    // grid as wide as its window keeps its quarters, and without the setting nothing widens.
    void wholeCellsWidenTheirSpan_data()
    {
        QTest::addColumn<int>("besideWidth");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("perRow");
        QTest::newRow("nothing beside") << 0 << true << 4;
        QTest::newRow("a wide column beside") << 560 << true << 2;
        QTest::newRow("a very wide column beside") << 900 << true << 1;
        QTest::newRow("a wide column, cells not whole") << 560 << false << 4;
    }
    void wholeCellsWidenTheirSpan()
    {
        QFETCH(int, besideWidth);
        QFETCH(bool, whole);
        QFETCH(int, perRow);
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QWidget window;
            window.setLayoutDirection(direction);
            auto *line = new QHBoxLayout(&window);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(0);
            auto *beside = new QWidget;
            beside->setFixedWidth(besideWidth);
            beside->setVisible(besideWidth > 0);
            line->addWidget(beside);
            auto *holder = new QWidget;
            line->addWidget(holder, 1);
            auto *grid = new ResponsiveGridLayout(holder);
            grid->setGutters(10, 10);
            grid->setCellsWhole(whole);
            QList<QWidget *> tiles;
            for (int i = 0; i < 4; ++i) {
                auto *tile = new QLabel(QStringLiteral("tile %1").arg(i));
                // The second tile's text is the widest: every tile takes the span it needs.
                tile->setMinimumWidth(i == 1 ? 250 : 120);
                tile->setFixedHeight(30);
                tiles.append(tile);
                grid->addWidget(tile, {.xs = 12, .md = 3});
            }
            window.resize(1300, 400);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QApplication::processEvents();
            QCOMPARE(grid->currentClass(), WidthClass::xl);
            for (int i = 0; i < tiles.size(); ++i) {
                QCOMPARE(tiles[i]->y() / 40, i / perRow);
                if (whole) {
                    QVERIFY(qAbs(tiles[i]->width() - tiles[0]->width()) <= 1);
                    QVERIFY2(tiles[i]->width() >= 250, qPrintable(QString::number(i)));
                }
            }
            QCOMPARE(grid->heightForWidth(holder->width()),
                     (4 / perRow) * 30 + (4 / perRow - 1) * 10);
        }
    }

    void gridHeightFollowsWrappedRows()
    {
        QWidget window;
        auto *grid = new ResponsiveGridLayout(&window);
        grid->setGutters(10, 5);
        for (int i = 0; i < 3; ++i) {
            auto *child = new QWidget;
            child->setFixedHeight(40);
            grid->addWidget(child, {.md = 6});
        }
        window.resize(800, 10);
        // md: two per row, so two rows and one gap.
        QCOMPARE(grid->heightForWidth(800), 40 + 5 + 40);
    }

    // The grid keeps its answers between questions: each change that moves its height must
    // still be seen, at a width it was already asked about.
    void gridHeightFollowsChangesAfterAnAnswer_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("height");
        // Two of the three 40 px cells to a row (md), gutters 10 by 5: 85 before each change.
        QTest::newRow("a cell grows") << "grow" << 60 + 5 + 40;
        QTest::newRow("a cell is hidden") << "hide" << 40;
        QTest::newRow("a cell is added") << "add" << 40 + 5 + 30;
        QTest::newRow("the gutters change") << "gutters" << 40 + 20 + 40;
        QTest::newRow("the margins change") << "margins" << 40 + 5 + 40 + 16;
        QTest::newRow("the window narrows to a phone's") << "window" << 3 * 40 + 2 * 5;
        QTest::newRow("a cell's own contents grow") << "nested" << 70 + 5 + 40;
    }
    void gridHeightFollowsChangesAfterAnAnswer()
    {
        QFETCH(QString, change);
        QFETCH(int, height);
        QWidget window;
        auto *line = new QHBoxLayout(&window);
        // The grid keeps its width while the window's changes its width class.
        auto *holder = new QWidget;
        holder->setFixedWidth(400);
        line->addWidget(holder, 0, Qt::AlignTop);
        line->addStretch(1);
        auto *grid = new ResponsiveGridLayout(holder);
        grid->setGutters(10, 5);
        QList<QWidget *> cells;
        for (int i = 0; i < 3; ++i) {
            auto *cell = new QWidget;
            auto *inside = new QVBoxLayout(cell);
            inside->setContentsMargins(0, 0, 0, 0);
            auto *part = new QWidget;
            part->setFixedHeight(40);
            inside->addWidget(part);
            cells.append(cell);
            grid->addWidget(cell, {.xs = 12, .md = 6});
        }
        window.resize(800, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        QCOMPARE(grid->heightForWidth(400), 40 + 5 + 40);
        QCOMPARE(grid->sizeHint().height(), 40 + 5 + 40);
        if (change == u"grow") {
            cells[0]->setFixedHeight(60);
        } else if (change == u"hide") {
            cells[1]->hide();
            cells[2]->hide();
        } else if (change == u"add") {
            cells[2]->hide();
            auto *cell = new QWidget;
            cell->setFixedHeight(30);
            grid->addWidget(cell, {.md = 6});
        } else if (change == u"gutters") {
            grid->setGutters(10, 20);
        } else if (change == u"margins") {
            grid->setContentsMargins(0, 8, 0, 8);
        } else if (change == u"window") {
            window.resize(500, 400);
        } else {
            cells[0]->findChild<QWidget *>()->setFixedHeight(70);
        }
        // Changes inside a cell reach the grid through the layout requests the event loop
        // hands on, one level a turn.
        if (change == u"window")
            QApplication::processEvents();
        else
            QTRY_COMPARE_WITH_TIMEOUT(holder->height(), height, 5000);
        QCOMPARE(grid->heightForWidth(400), height);
        QCOMPARE(grid->sizeHint().height(), height);
    }

    // A control whose own signal rebuilds the part that holds it used to be freed while that
    // signal was still running (a drop-down's choice, a keystroke, a click): a crash, or memory
    // read after it was freed. The rebuild now takes the old controls away at once and frees
    // them once control is back in the event loop.
    void controlRebuildingItsOwnContainerSurvives()
    {
        SelfRebuildingPart part;
        part.show();
        QVERIFY(QTest::qWaitForWindowExposed(&part));

        QPointer<QComboBox> choice = part.only<QComboBox>(QStringLiteral("choice"));
        QVERIFY(choice);
        choice->setCurrentIndex(2);
        QCOMPARE(part.chosen, 2);
        // The old drop-down is gone from the page at once; the new one shows the choice.
        QComboBox *shown = part.only<QComboBox>(QStringLiteral("choice"));
        QVERIFY(shown && shown != choice);
        QCOMPARE(shown->currentIndex(), 2);
        QTRY_VERIFY(!choice);

        // Each keystroke replaces the field it was typed into; typing goes on in the new one.
        QPointer<QLineEdit> field = part.only<QLineEdit>(QStringLiteral("field"));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(part.typed, QStringLiteral("x"));
        QTRY_VERIFY(!field);
        QLineEdit *next = part.only<QLineEdit>(QStringLiteral("field"));
        QVERIFY(next);
        QCOMPARE(next->text(), QStringLiteral("x"));

        const int before = part.builds;
        QPointer<QPushButton> again = part.only<QPushButton>(QStringLiteral("again"));
        QTest::mouseClick(again, Qt::LeftButton);
        QCOMPARE(part.builds, before + 1);
        QTRY_VERIFY(!again);
        QVERIFY(part.only<QPushButton>(QStringLiteral("again")));
    }

    // What a rebuild took away goes no later than the page it was taken from: it may watch
    // state that page owns.
    void retiredWidgetGoesWithItsFormerParent()
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        QPointer<QWidget> old = new QLabel(QStringLiteral("old"), page);
        column->addWidget(old);
        auto *area = new QScrollArea(page);
        QPointer<QWidget> content = new QLabel(QStringLiteral("content"));
        area->setWidget(content);
        column->addWidget(area);

        QWidget *next = widget::replaceWidget(old, new QLabel(QStringLiteral("new")));
        QCOMPARE(column->indexOf(next), 0);
        QVERIFY(old && !old->parent());
        widget::replaceScrollContent(area, new QLabel(QStringLiteral("more")));
        QVERIFY(content && !content->parent());
        QCOMPARE(page->findChildren<QLabel *>().size(), 2);
        delete page;
        QVERIFY(!old);
        QVERIFY(!content);
    }

    void shrinkLabelShrinksThenElides()
    {
        ShrinkLabel label(QStringLiteral("Kısa"));
        label.setFontSizeRange(2, 12);
        label.setMaxLines(2);
        label.resize(150, 50);
        QCOMPARE(label.fittedFontSize(), 12);
        QVERIFY(!label.isElided());

        const QString longText = QStringLiteral(
            "Üyelik paketinin yenilenmesi için gerekli olan tüm belgeleri şimdi yükleyin");
        label.setText(longText);
        const int shrunk = label.fittedFontSize();
        QVERIFY2(shrunk < 12 && shrunk >= 2, qPrintable(QString::number(shrunk)));
        QVERIFY(label.shownLines().size() <= 2);
        QVERIFY(!label.isElided());
        // One step larger would not have fitted in two lines.
        label.setFontSizeRange(2, shrunk + 1);
        QCOMPARE(label.fittedFontSize(), shrunk);

        label.setFontSizeRange(10, 12);
        label.resize(60, 40);
        QCOMPARE(label.fittedFontSize(), 10);
        QVERIFY(label.isElided());
        QCOMPARE(label.shownLines().size(), 2);
        QVERIFY(label.shownLines().last().endsWith(QChar(0x2026)));
    }
};

QTEST_MAIN(TestWidgetLayout)
#include "tst_widget_layout.moc"
