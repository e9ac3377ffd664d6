// Direction-aware wrappers, the 12-column grid and the label that shrinks to fit.
#include "widget/display/shrink_label.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/layout/s_layout.h"

#include <QApplication>
#include <QTest>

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
