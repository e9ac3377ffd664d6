// Containers, display components and the small viewers, read the way the user sees them.
#include "core/settings/setting_controller.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "template/visual_templates.h"
#include "theme_fixture.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/display/cached_scroll_bar.h"
#include "widget/display/display_components.h"
#include "widget/display/divider.h"
#include "widget/display/network_image.h"
#include "widget/display/page_parts.h"
#include "widget/display/placeholder_box.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/flag_combo_box.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table_model.h"
#include "widget/viewer/viewers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <memory>

using namespace widget;

// Puts containers, labels, bars, images and input fields into a known state and checks what a user
// would meet: texts, sizes, positions and the pixels of a grab. QTest calls the slots one by one,
// and a slot with a partner ending in _data runs once per row of that table, fetching the columns
// by name. Several tests build a plain Qt widget beside the one under test, lead both through the
// same steps and expect equal drawings. Tests that need a theme place it in the shared m_theme
// before they build widgets or read colours, and cleanup() drops it again, so no theme carries
// over to the next run.
class TestWidgetDisplay : public QObject
{
    Q_OBJECT

private slots:
    // What sits on a table row or a content panel without a colour of its own stays readable
    // there in every template, light and dark: a link or accent in a table cell, an unstyled
    // shrinking label on the panel.
    void inksReadOnTheirGround_data()
    {
        // The column names and types must agree with the QFETCH lines of inksReadOnTheirGround(),
        // which looks them up by name at run time.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<bool>("dark");
        // Two rows per template, tagged like "vexa dark", so that a failure names the template and
        // the mode.
        for (const auto &appTemplate : tmpl::allTemplates()) {
            for (const bool dark : {false, true})
                QTest::addRow("%s %s", qPrintable(appTemplate->templateName()),
                              dark ? "dark" : "light")
                    << appTemplate->templateName() << dark;
        }
    }
    void inksReadOnTheirGround()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, dark);
        // A local fixture serves here instead of m_theme. It has to exist before the colours below
        // are read and lasts until the test returns.
        ThemeFixture theme(templateName, dark);
        const widget::TableColors table = widget::TableColors::current();
        // legible() gives one link colour for the whole table, so that same colour must reach the
        // text contrast on the plain rows and on the striped ones.
        const QColor link = table.legible(widget::style::scheme().primary);
        QVERIFY(tmpl::contrastRatio(link, table.background) >= tmpl::kTextContrast);
        QVERIFY(tmpl::contrastRatio(link, table.stripe) >= tmpl::kTextContrast);
        // No colour is handed to the label, so label.color() below is the one it picks by itself.
        const widget::ShrinkLabel label(QStringLiteral("Toplam"));
        QVERIFY2(tmpl::contrastRatio(label.color(), widget::contentPanelColor()) >=
                     tmpl::kTextContrast,
                 qPrintable(label.color().name() + u' ' + widget::contentPanelColor().name()));
    }

    // QTest runs this after each test and after each data row, also when a failed check has left
    // the slot early. By then the test's local widgets are gone, so the theme outlives them.
    void cleanup() { m_theme.reset(); }

    // A text cut to its box (elided at its smallest size) is read whole in its tooltip; one that
    // fits shows none, and a tooltip of the label's own is kept.
    void cutShrinkLabelShowsItsTextAsTooltip()
    {
        // Long enough to need eliding in a box 50 wide even at size 6, yet short enough to fit one
        // 400 wide.
        const QString text = QStringLiteral("Süresi dolan evraklar: 1.234.567 kayıt");
        QWidget window;
        auto *label = new widget::ShrinkLabel(text, &window);
        label->setFontSizeRange(6, 12);
        label->setMaxLines(1);
        window.resize(500, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Sends the tooltip request directly, with no pointer involved. An event starts out
        // accepted and a widget without a tooltip ignores it, so an unaccepted event means nothing
        // was shown. QToolTip::text() is read only after acceptance, which keeps a text left from
        // an earlier request out of the answer.
        const auto ask = [label] {
            QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(label, &help);
            return help.isAccepted() ? QToolTip::text() : QString();
        };
        // The height stays 20 in both steps; the width alone, 400 and then 50, decides whether the
        // text is cut.
        label->setGeometry(0, 0, 400, 20);
        QVERIFY(!label->isElided());
        QCOMPARE(ask(), QString());
        label->setGeometry(0, 0, 50, 20);
        QVERIFY(label->isElided());
        QCOMPARE(ask(), text);
        // The label is still 50 wide and elided here, so this shows that a tooltip set by the
        // caller wins over the whole text.
        label->setToolTip(QStringLiteral("Kendi ipucu"));
        QCOMPARE(ask(), QStringLiteral("Kendi ipucu"));
        // The tooltip is shared by the whole application and could otherwise stay open into the
        // next test.
        QToolTip::hideText();
    }

    // A kept drawing is shown only for the state it was made in: the bar looks as a plain one
    // in each of the states it goes through, returning to an earlier size included.
    void cachedScrollBarDrawsItsCurrentState()
    {
        CachedScrollBar cached(Qt::Vertical);
        QScrollBar plain(Qt::Vertical);
        // Brings both bars to the same state and compares them pixel by pixel. The range must be
        // set before the value: a new bar ranges from 0 to 99, so a value of 250 set first would
        // be cut to 99.
        const auto compare = [&](int height, int value) {
            for (QScrollBar *bar : {static_cast<QScrollBar *>(&cached), &plain}) {
                bar->resize(14, height);
                bar->setRange(0, 500);
                bar->setPageStep(100);
                bar->setValue(value);
            }
            // grab() paints a widget that was never shown, so no window is needed.
            return cached.grab().toImage() == plain.grab().toImage();
        };
        // Each step changes one thing: the value goes from 0 to 250, the height from 300 to 291
        // and back, then the value to 500. The fourth step repeats the state of the second after
        // another size has been drawn, so a drawing kept for height 291 would be noticed.
        QVERIFY(compare(300, 0));
        QVERIFY(compare(300, 250));
        QVERIFY(compare(291, 250));
        QVERIFY(compare(300, 250));
        QVERIFY(compare(300, 500));
        // Size and value stay at 300 and 500, so the enabled state is the one thing that differs
        // from the drawing made just before.
        cached.setEnabled(false);
        plain.setEnabled(false);
        QVERIFY(compare(300, 500));
    }

    // An item view given cached bars still follows them: the rows and the header scroll.
    void itemViewFollowsCachedScrollBars()
    {
        // 200 rows and 30 columns overflow a view of 400 by 300 both ways, so both bars have
        // somewhere to scroll.
        QStandardItemModel model(200, 30);
        QTableView view;
        view.setModel(&model);
        useCachedScrollBars(&view);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Confirms that the view really holds the replaced bars; otherwise the scrolling below
        // would test Qt's own.
        QVERIFY(qobject_cast<CachedScrollBar *>(view.verticalScrollBar()));
        QVERIFY(qobject_cast<CachedScrollBar *>(view.horizontalScrollBar()));
        // rowAt(0) is the row at the top edge of the viewport, so it is 0 until the view scrolls
        // and greater afterwards.
        QCOMPARE(view.rowAt(0), 0);
        view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // The view may move its rows a little later than the bar, so the check is repeated for up
        // to five seconds while events are processed.
        QTRY_VERIFY_WITH_TIMEOUT(view.rowAt(0) > 0, 5000);
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        QTRY_VERIFY_WITH_TIMEOUT(view.horizontalHeader()->offset() > 0, 5000);
        // The column at the left edge must be the same for the cells and for the header, which
        // shows that both moved by the same distance.
        QCOMPARE(view.columnAt(0), view.horizontalHeader()->logicalIndexAt(0));
    }

    void contentContainerFrames_data()
    {
        // primaryShadow is the expected answer for the primary content container and the profile
        // container; the other two columns choose the theme.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("primaryShadow");
        QTest::newRow("vexa light has shadows") << "vexa" << false << true;
        QTest::newRow("standart clears the shadow") << "standart" << false << false;
        QTest::newRow("dark is plain black") << "green" << true << false;
    }
    void contentContainerFrames()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, dark);
        QFETCH(bool, primaryShadow);
        // The theme comes first: the containers below and style::scheme() take their colours from
        // the one in force.
        m_theme.emplace(templateName, dark);
        const SchemeColors s = style::scheme();

        // A background colour given by the caller holds in light mode only; in dark mode the
        // yellow gives way to black.
        SContentPrimaryContainer withBg(new QWidget, {.bgColor = QColor(Qt::yellow)});
        QCOMPARE(withBg.decoration().color, dark ? QColor(Qt::black) : QColor(Qt::yellow));
        QCOMPARE(withBg.decoration().hasShadow(), primaryShadow);
        SProfileContainer profile(new QWidget);
        QCOMPARE(profile.decoration().hasShadow(), primaryShadow);
        QCOMPARE(profile.margin(), QMargins(10, 10, 10, 10));
        QCOMPARE(profile.padding(), QMargins(15, 15, 15, 15));
        // The edge panel keeps its own faint shadow whatever the switch says.
        SPrimaryContainer edge(new QWidget);
        QVERIFY(edge.decoration().hasShadow());
        QCOMPARE(edge.decoration().leftBorderWidth, 6.0);

        // A complete decoration, unlike a mere background colour, is taken as given: cyan is
        // expected in the dark row as well.
        BoxDecoration own;
        own.color = Qt::cyan;
        SContentPrimaryContainer decorated(new QWidget, {.decoration = own});
        QCOMPARE(decorated.decoration().color, QColor(Qt::cyan));

        SContentSecondaryContainer secondary(new QWidget);
        // In dark mode the secondary container has no fill colour at all, an invalid QColor, where
        // the primary one turns black.
        QCOMPARE(secondary.decoration().color.isValid(), !dark);

        // What the user sees in the middle of the plain panel.
        SContentPrimaryContainer plain(new QWidget);
        // The container is never shown, so it gets its size by hand; (100, 60) is then the middle
        // of 200 by 120.
        plain.resize(200, 120);
        const QColor shown = plain.grab().toImage().pixelColor(100, 60);
        // rgb() leaves the alpha out, so the comparison rests on red, green and blue alone.
        QCOMPARE(shown.rgb(), (dark ? QColor(Qt::black) : s.primaryContainerOrPrimary()).rgb());
    }

    void inputContainerParts()
    {
        m_theme.emplace();
        // Without a title or description the labels are not created, and the accessors return
        // null.
        SInputContainer bare(new QWidget);
        QVERIFY(!bare.titleLabel());
        QVERIFY(!bare.descriptionLabel());
        SInputContainer full(new QWidget, {.title = QStringLiteral("Ad"),
                                           .description = QStringLiteral("Üyenin adı"),
                                           .width = 300});
        // The container adds the colon to the title itself: "Ad" is shown as "Ad:".
        QCOMPARE(full.titleLabel()->text(), QStringLiteral("Ad:"));
        QCOMPARE(full.titleLabel()->font().pixelSize(), 16);
        // The container comes out 10 wider than the width asked for: 300 gives 310.
        QCOMPARE(full.width(), 310);
    }

    void tabContainerFollowsWindowWidth_data()
    {
        // headerWidth is compared in the wide case only, so the narrow row fills it with -1, which
        // is never read.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("headerWidth");
        QTest::newRow("1000 wide") << 1000 << false << 150;
        QTest::newRow("767 narrow") << 767 << true << -1;
    }
    void tabContainerFollowsWindowWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, narrow);
        QFETCH(int, headerWidth);
        m_theme.emplace();
        QWidget window;
        auto *tab =
            new SPrimaryTabContainer(new QLabel(QStringLiteral("Başlık")), new QWidget, &window);
        // The window has no layout, so the tab container is stretched over it by hand, and the
        // window and the container have the same width.
        window.resize(windowWidth, 400);
        tab->setGeometry(window.rect());
        window.show();
        // Lets waiting layout and resize events run before the arrangement is read.
        QApplication::processEvents();
        QCOMPARE(tab->isNarrow(), narrow);
        // Narrow, the header lies above the content and is at least 75 high; wide, it keeps a
        // fixed width of 150.
        if (narrow) {
            QVERIFY(tab->headerBox()->height() >= 75);
            QVERIFY(tab->headerBox()->y() < tab->contentBox()->y());
        } else {
            QCOMPARE(tab->headerBox()->width(), headerWidth);
        }
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // At most two letters are taken, from the first two words: the third word adds nothing, so
        // the result is "AN".
        QTest::newRow("three words") << "ayşe nur yılmaz"
                                     << "AN";
        QTest::newRow("one word") << "mehmet"
                                  << "M";
        // A name without any letter to take, whether blank or empty, gives "?" instead of an empty
        // badge.
        QTest::newRow("only spaces") << "   "
                                     << "?";
        QTest::newRow("empty") << ""
                               << "?";
        // Tabs separate words just as spaces do, and blanks at either end or in a row do not
        // produce empty words.
        QTest::newRow("extra blanks") << "  ali \t  veli "
                                      << "AV";
        // Turkish rules would turn a small i into a dotted capital; the expected plain "I" shows
        // that the user's language plays no part.
        QTest::newRow("language-independent upper case") << "ilker"
                                                         << "I";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(SAvatar::initialsOf(name), initials);
    }

    void avatarSizesAndFallbacks()
    {
        m_theme.emplace();
        // An empty address means no picture is created and the badge stands alone, 39 by 39 in a
        // box of 40 by 40.
        SAvatar badgeOnly(QString(), QStringLiteral("Zeynep Kaya"), true, 40, 40);
        QVERIFY(!badgeOnly.picture());
        QCOMPARE(badgeOnly.badge()->size(), QSize(39, 39));

        // An address that cannot load shows the badge inside the picture box.
        SAvatar failing(QStringLiteral("http://127.0.0.1:1/none.png"), QStringLiteral("Can"), false,
                        40, 40);
        // With an address the picture widget exists from the start, whether or not it ever loads;
        // in a box of 40 by 40 it is 35 by 35.
        QVERIFY(failing.picture());
        QCOMPARE(failing.picture()->size(), QSize(35, 35));
        // The connection is refused in the background, so the state is polled for up to ten
        // seconds. The badge may be checked only after Failed is reached.
        QTRY_COMPARE_WITH_TIMEOUT(failing.picture()->state(), NetworkImage::State::Failed, 10000);
        QVERIFY(failing.badge());

        // An item without a user makes no avatar and takes no room.
        SAvatarItem nothing(std::nullopt);
        QCOMPARE(nothing.sizeHint().isValid() ? nothing.size() : QSize(0, 0), QSize(0, 0));
        QVERIFY(!nothing.avatar());
        // A name and the isWoman flag are enough for an avatar; the map has no picture address.
        SAvatarItem item(QVariantMap{{"uname", "Ece Su"}, {"isWoman", true}});
        QCOMPARE(SAvatar::initialsOf(QStringLiteral("Ece Su")), QStringLiteral("ES"));
        QVERIFY(item.avatar());
    }

    void imageFallbacks()
    {
        m_theme.emplace();
        // With neither address nor height, the fallback becomes a square of the given width: 60
        // gives 60 by 60.
        SImage none({.width = 60});
        QVERIFY(!none.picture());
        QCOMPARE(none.shownFallback()->size(), QSize(60, 60));
        const QImage shot = none.shownFallback()->grab().toImage();
        // Point (2, 2) lies near the corner, so the primary colour must fill the fallback almost
        // to its edge.
        QCOMPARE(shot.pixelColor(2, 2).rgb(), style::scheme().primary.rgb());

        // A placeholder of the caller's takes the place of the built-in fallback. The comparison
        // further down is of pointers, so it must be this very widget and not a copy.
        auto *placeholder = new QLabel(QStringLiteral("yok"));
        SImage failing(
            {.url = QStringLiteral("http://127.0.0.1:1/x.png"), .placeholder = placeholder});
        QTRY_COMPARE_WITH_TIMEOUT(failing.picture()->state(), NetworkImage::State::Failed, 10000);
        QCOMPARE(failing.shownFallback(), placeholder);

        // A missing asset is reported through isLoaded(); constructing the widget must still
        // succeed.
        SAssetImage missing(QStringLiteral("assets/none.png"), tmpl::ImageFit::Fill, 30, 30);
        QVERIFY(!missing.isLoaded());
    }

    void bannerModes()
    {
        m_theme.emplace(QStringLiteral("vexa"));
        SBanner light(QStringLiteral("Aktif üye"), Icons::recentActors);
        QVERIFY(!light.subtitleLabel());
        QVERIFY(light.castsShadow());
        // With no colour in the options the gradient starts from the theme's primary colour.
        QCOMPARE(light.gradientColors().first, style::scheme().primary);
        // emplace() destroys the light theme before it builds the dark one, while the first banner
        // is still alive.
        m_theme.emplace(QStringLiteral("vexa"), true);
        SBanner dark(QStringLiteral("Aktif üye"), Icons::recentActors,
                     {.subtitle = QStringLiteral("124"), .color = QColor(Qt::red)});
        QVERIFY(!dark.castsShadow());
        QVERIFY(dark.subtitleLabel());
        // In dark mode the first gradient colour is nine tenths opaque: 255 * 0.9 = 229.5, rounded
        // to 230.
        QCOMPARE(dark.gradientColors().first.alpha(), qRound(255 * 0.9));
    }

    void expandableTextCutsToTwoLines()
    {
        m_theme.emplace();
        QWidget window;
        window.resize(400, 300);
        // Forty repeats cannot fit on two lines of a 200 wide label, so the text has to be cut.
        auto *note = new SExpandableText(QString(QStringLiteral("Uzun not ")).repeated(40),
                                         std::nullopt, &window);
        note->setGeometry(10, 10, 200, 40);
        window.show();
        QVERIFY(note->label()->isElided());
        QCOMPARE(note->label()->shownLines().size(), 2);
        // The click must return while the dialog is open. A dialog run with exec() would hold the
        // test here until somebody closed it.
        QTest::mouseClick(note, Qt::LeftButton);
        QTRY_VERIFY(window.findChild<QDialog *>(QStringLiteral("expandedNote")));
        // The dialog is found as a child of the window, so it must be parented there. It holds the
        // uncut text, which can be selected with the mouse.
        auto *full = window.findChild<QDialog *>()->findChild<SText *>();
        QCOMPARE(full->text(), QString(QStringLiteral("Uzun not ")).repeated(40));
        QVERIFY(full->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    void codeBlockCopiesTheWholeCode()
    {
        m_theme.emplace();
        QWidget window;
        window.resize(500, 300);
        auto *block = new CodeBlock(QStringLiteral("SELECT 1;\nSELECT 2;"), &window);
        block->setGeometry(0, 0, 500, 120);
        window.show();
        // Selects just "SEL", so a copy button that took the selection instead of the whole code
        // would be found out. The line break has to survive the copy too.
        block->codeLabel()->setSelection(0, 3);
        QTest::mouseClick(block->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("SELECT 1;\nSELECT 2;"));
    }

    // The member profile's picture has rounded corners: the corners show what lies behind the
    // picture, the edges between them stay the picture, and a picture narrower than its box is
    // rounded at its own edges.
    void roundedCornersShowTheBackground_data()
    {
        // The fit travels as a plain int and is turned back into tmpl::ImageFit when the image is
        // made. The two point lists say where the backdrop and where the picture must show.
        QTest::addColumn<int>("fit");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QList<QPoint>>("background");
        QTest::addColumn<QList<QPoint>>("picture");
        // The curve's centre is (10, 10). The middle of pixel (1, 1) is 8.5 away on each axis,
        // about 12.0 in all and so outside a radius of 10; that of (5, 5) is 4.5 away on each
        // axis, about 6.4, and inside.
        QTest::newRow("radius 10")
            << int(tmpl::ImageFit::Fill) << QSize(60, 40) << 10.0
            << QList<QPoint>{{0, 0}, {59, 0}, {0, 39}, {59, 39}, {1, 1}}
            << QList<QPoint>{{30, 20}, {0, 20}, {30, 0}, {59, 20}, {30, 39}, {5, 5}};
        // With radius 0 no point may show the backdrop, hence the empty list; the four corner
        // pixels themselves belong to the picture.
        QTest::newRow("no radius stays square")
            << int(tmpl::ImageFit::Fill) << QSize(60, 40) << 0.0 << QList<QPoint>{}
            << QList<QPoint>{{0, 0}, {59, 0}, {0, 39}, {59, 39}};
        // The 40 by 40 picture keeps its width in a box 100 wide and is centred, so it covers x
        // from 30 to 69. The corners to be rounded are therefore at x = 30 and x = 69, while (0,
        // 20) and (99, 20) lie beside the picture.
        QTest::newRow("picture narrower than its box")
            << int(tmpl::ImageFit::FitHeight) << QSize(100, 40) << 10.0
            << QList<QPoint>{{0, 20}, {30, 0}, {69, 0}, {30, 39}, {69, 39}, {99, 20}}
            << QList<QPoint>{{50, 20}, {30, 20}, {69, 20}, {50, 0}};
    }
    void roundedCornersShowTheBackground()
    {
        QFETCH(int, fit);
        QFETCH(QSize, box);
        QFETCH(qreal, radius);
        QFETCH(QList<QPoint>, background);
        QFETCH(QList<QPoint>, picture);
        const QColor backColour(Qt::blue);
        const QColor pictureColour(Qt::red);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("picture.png"));
        // One solid colour, so stretching the picture to the box cannot change the colour of its
        // pixels.
        QImage source(40, 40, QImage::Format_RGB32);
        source.fill(pictureColour);
        QVERIFY(source.save(file, "PNG"));

        NetworkImage image(QUrl::fromLocalFile(file).toString(), tmpl::ImageFit(fit));
        image.setCornerRadius(radius);
        image.resize(box);
        // Paints the image onto a blue sheet. The empty flags leave out the window background that
        // render() draws by default; with it, the blue could not show through at the corners.
        const auto render = [&image, &backColour] {
            QImage shot(image.size(), QImage::Format_ARGB32);
            shot.fill(backColour);
            image.render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
            return shot;
        };
        // Even a local file is loaded in the background, so the state has to be waited for before
        // anything is drawn.
        QTRY_COMPARE_WITH_TIMEOUT(image.state(), NetworkImage::State::Loaded, 10000);
        // Past the fade-in, the picture is drawn at full strength.
        QTRY_COMPARE_WITH_TIMEOUT(render().pixelColor(picture.constFirst()).rgb(),
                                  pictureColour.rgb(), 5000);
        const QImage shot = render();
        for (const QPoint &point : std::as_const(background))
            QCOMPARE(shot.pixelColor(point).rgb(), backColour.rgb());
        for (const QPoint &point : std::as_const(picture))
            QCOMPARE(shot.pixelColor(point).rgb(), pictureColour.rgb());
        if (radius <= 0)
            return;
        // Antialiased: pixels that the curve cuts are a blend of both colours.
        bool blended = false;
        // Pure red holds no blue and pure blue no red, so a pixel with both can only be a mixture.
        // The search ends at the first one found.
        for (int x = 0; x < shot.width() && !blended; ++x) {
            for (int y = 0; y < shot.height() && !blended; ++y) {
                const QRgb pixel = shot.pixel(x, y);
                blended = qRed(pixel) > 0 && qBlue(pixel) > 0;
            }
        }
        QVERIFY(blended);
    }

    // The shared busy bar: a bar that keeps its place leaves the content below it where it is
    // when it shows; one that takes no room moves it; a divider is one pixel unless framed.
    void busyBarKeepsTheContentInPlace_data()
    {
        QTest::addColumn<bool>("keepSpace");
        QTest::newRow("keeps its place") << true;
        QTest::newRow("takes no room") << false;
    }
    void busyBarKeepsTheContentInPlace()
    {
        QFETCH(bool, keepSpace);
        m_theme.emplace();
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The look is passed by value and refined step by step; startingHidden() is applied to
        // both variants so that the test can see the bar appear.
        const BusyBarLook look = keepSpace ? BusyBarLook() : BusyBarLook().withoutSpace();
        QProgressBar *bar = busyBar(QStringLiteral("pageProgress"), &page, look.startingHidden());
        column->addWidget(bar);
        auto *content = new QLabel(QStringLiteral("content"), &page);
        column->addWidget(content);
        // The plain divider is made before the framed one, and the heights checked below rely on
        // that order.
        column->addWidget(divider(&page));
        column->addWidget(divider(&page, DividerLook().framedLine()));
        auto *row = new QHBoxLayout;
        QFrame *bar1 = divider(&page, DividerLook().vertical());
        QFrame *framedBar = divider(&page, DividerLook().vertical().framedLine());
        row->addWidget(bar1);
        row->addWidget(framedBar);
        row->addWidget(new QLabel(QStringLiteral("row"), &page));
        row->addStretch();
        column->addLayout(row);
        column->addStretch();
        page.resize(300, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.findChild<QProgressBar *>(QStringLiteral("pageProgress")), bar);
        // isHidden() tells that the bar itself was hidden, even though the page around it is now
        // visible.
        QVERIFY(bar->isHidden());
        // Taken while the bar is hidden. The bar is 3 high, so the content later stays at this y
        // if the room was reserved and otherwise moves down by 3.
        const int before = content->y();
        bar->show();
        QTRY_COMPARE(bar->height(), 3);
        QTRY_COMPARE(content->y(), keepSpace ? before : before + 3);
        // QLabel derives from QFrame, so this list holds the labels as well. Filtering on HLine
        // leaves the two horizontal dividers, in the order they were made: the plain one first, 1
        // high, then the framed one.
        const QList<QFrame *> lines = page.findChildren<QFrame *>();
        QList<int> heights;
        for (QFrame *line : lines) {
            if (line->frameShape() == QFrame::HLine)
                heights.append(line->height());
        }
        QCOMPARE(heights.size(), 2);
        QCOMPARE(heights.first(), 1);
        QVERIFY(heights.last() > 1);
        // The vertical forms stand across the row: a one-pixel bar, and the frame's own line.
        QCOMPARE(bar1->frameShape(), QFrame::VLine);
        // The bar is one pixel across and takes its height from the row, the same as its framed
        // neighbour.
        QCOMPARE(bar1->width(), 1);
        QCOMPARE(bar1->height(), framedBar->height());
        QVERIFY(bar1->height() > 1);
        QCOMPARE(framedBar->frameShape(), QFrame::VLine);
        QVERIFY(framedBar->width() > 1);
    }

    // A bar laid over the room under a widget: showing it moves nothing below, it sits right
    // under that widget as wide as it, over the siblings made after it, and follows it when the
    // page is resized; showing and hiding it leaves the page's layout as it was (nothing to lay
    // out again), and a hidden bar takes no clicks.
    void overlaidBusyBarMovesNothing()
    {
        m_theme.emplace();
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(8, 8, 8, 8);
        column->setSpacing(6);
        auto *filters = new QLabel(QStringLiteral("filters"), &page);
        filters->setFixedHeight(40);
        column->addWidget(filters);
        QProgressBar *bar = busyBar(QStringLiteral("pageProgress"), &page,
                                    kNativeBusyBar.withHeight(5).startingHidden());
        // The bar is never added to the column; overlayUnder() places it below the filters, so the
        // layout does not reckon with it.
        overlayUnder(bar, filters);
        auto *content = new QLabel(QStringLiteral("content"), &page);
        content->setAutoFillBackground(true);
        column->addWidget(content, 1);
        page.resize(300, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The content starts at 8 + 40 + 6 = 54: margin, filters, spacing. The bar covers y from
        // 48 to 52 and so fits into the gap.
        const QRect before = content->geometry();
        // Gives the bar's place in the page's coordinates, whatever widget is its direct parent.
        const auto onPage = [&page, bar] {
            return QRect(bar->mapTo(&page, QPoint(0, 0)), bar->size());
        };
        // activate() returns true only if the layout had to be done again. This first call shows
        // that nothing is pending, so a true after show() or hide() would be the bar's doing.
        QVERIFY(!column->activate());
        bar->show();
        QVERIFY(!column->activate());
        QCoreApplication::processEvents();
        QCOMPARE(content->geometry(), before);
        // x is the margin, y the margin plus the filters' height (8 + 40), the width the page less
        // both margins (300 - 16), and 5 the height asked for.
        QCOMPARE(onPage(), QRect(8, 48, 284, 5));
        QVERIFY(bar->isVisible());
        // Above the content made after it: moved under the bar, the content does not show
        // through the bar's strip.
        QPalette magenta = content->palette();
        magenta.setColor(QPalette::Window, Qt::magenta);
        content->setPalette(magenta);
        // Raises the content's top edge from 54 to 44. The point at y = 46 then shows the content
        // above the bar, and the one at y = 50 must show the bar on top of it.
        content->setGeometry(before.adjusted(0, -10, 0, 0));
        QCOMPARE(page.grab().toImage().pixelColor(150, 46), QColor(Qt::magenta));
        QVERIFY(page.grab().toImage().pixelColor(150, 50) != QColor(Qt::magenta));
        // The content was moved by hand, behind the layout's back, so it has to be put back by
        // hand as well.
        content->setGeometry(before);
        bar->hide();
        QVERIFY(!column->activate());
        // With the bar hidden, (150, 50) lies in the bare gap between filters and content, so no
        // child may be found there to catch a click.
        QCOMPARE(page.childAt(150, 50), nullptr);
        page.resize(400, 200);
        // 400 - 16 = 384. The bar is hidden during the resize and must still have the new width as
        // soon as it is shown.
        QTRY_COMPARE(filters->width(), 384);
        bar->show();
        QCOMPARE(onPage(), QRect(8, 48, 384, 5));
        QCOMPARE(content->geometry().top(), before.top());
    }

    // An icon label draws its glyph when it is first shown, or painted unshown (a grab), at the
    // icon's size from the start; drawn, it shows what MaterialIcon draws, in the theme's colour
    // of the moment for a themed one, before and after a switch.
    void iconLabelsDrawTheirGlyphWhenShown()
    {
        m_theme.emplace();
        // A function instead of a colour, so that the themed label can ask again after each
        // switch.
        const auto surfaceColour = [] { return style::scheme().onSurface; };
        const auto drawn = [](const QColor &colour) {
            return tmpl::MaterialIcon::pixmap(QStringLiteral("home"), colour, 24, 1.0).toImage();
        };
        QWidget page;
        QLabel *plain = iconLabel(QStringLiteral("home"), Qt::red, 24, &page);
        QLabel *themed = themedIconLabel(QStringLiteral("home"), surfaceColour, 24, &page);
        const QColor light = surfaceColour();
        for (QLabel *label : {plain, themed}) {
            // The size is right before any glyph exists, so a layout need not move things when the
            // icon is drawn.
            QCOMPARE(label->sizeHint(), QSize(24, 24));
            const QImage unshown = label->pixmap().toImage();
            QCOMPARE(unshown.size(), QSize(24, 24));
            QVERIFY(std::all_of(reinterpret_cast<const QRgb *>(unshown.constBits()),
                                reinterpret_cast<const QRgb *>(unshown.constBits()) + 24 * 24,
                                [](QRgb pixel) { return qAlpha(pixel) == 0; }));
        }
        // The mode changes before the first show, so the themed label must use the colour in force
        // when it is drawn and not the one it was created under.
        m_theme->notifier().toggleTheme();
        const QColor dark = surfaceColour();
        QVERIFY(dark != light);
        page.show();
        QCOMPARE(plain->pixmap().toImage(), drawn(Qt::red));
        QCOMPARE(themed->pixmap().toImage(), drawn(dark));
        m_theme->notifier().toggleTheme();
        // The page is visible now, so the switch back must repaint the glyph without any further
        // call.
        QCOMPARE(themed->pixmap().toImage(), drawn(light));

        // Never shown, but grabbed: the grab holds the glyph.
        QLabel *grabbed = iconLabel(QStringLiteral("home"), Qt::red, 24, nullptr);
        // The label has no parent to delete it, so the pointer owns it.
        const std::unique_ptr<QLabel> owner(grabbed);
        QLabel reference;
        reference.setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("home"), Qt::red, 24, 1.0));
        reference.setAlignment(Qt::AlignCenter);
        // Same pixmap, alignment and size as the icon label's, so the two grabs can be equal only
        // if the glyph was drawn during the grab.
        reference.resize(grabbed->sizeHint());
        grabbed->resize(grabbed->sizeHint());
        QCOMPARE(grabbed->grab().toImage(), reference.grab().toImage());
    }

    void heroPhotoShowsErrorIconWithoutImage()
    {
        m_theme.emplace();
        // The braces matter: with round brackets this line would declare a function. An empty
        // address leaves no photo to show, so the body is the error icon.
        HeroPhotoViewRouteWrapper page{QString()};
        QCOMPARE(page.body()->objectName(), QStringLiteral("photoError"));
        // The spy must be connected before the click, or it would miss the signal.
        QSignalSpy closed(&page, &HeroPhotoViewRouteWrapper::closed);
        QTest::mouseClick(page.closeButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);

        // An absolute address without the flag shows the full image, not the thumbnail.
        HeroPhotoViewRouteWrapper full(QStringLiteral("https://media.example/storage/a.jpg"));
        // The address alone is compared, so the test does not depend on the picture ever loading.
        auto *image = qobject_cast<NetworkImage *>(full.body());
        QVERIFY(image);
        QCOMPARE(image->address(), QStringLiteral("https://media.example/storage/a.jpg"));
    }

    // The crossed box fills the room it is given and asks for 400 x 400 where nothing bounds it.
    void placeholderBoxFillsItsRoomWithACross()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *box = new PlaceholderBox(&window);
        layout->addWidget(box);
        window.resize(300, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // With no margins in the layout the box gets the whole window, although its own hint of
        // 400 by 400 is larger.
        QCOMPARE(box->size(), QSize(300, 120));
        QCOMPARE(box->sizeHint(), QSize(400, 400));

        const QImage image = box->grab().toImage();
        const QColor line = PlaceholderBox::lineColour();
        // Accepts a difference below 40 per channel, as antialiasing softens the lines. Points are
        // multiplied by the pixel ratio because a grab holds device pixels, which may be denser
        // than the widget's own.
        const auto near = [&](QPoint at) {
            const QColor c = image.pixelColor(at * image.devicePixelRatio());
            return qAbs(c.red() - line.red()) < 40 && qAbs(c.green() - line.green()) < 40 &&
                   qAbs(c.blue() - line.blue()) < 40;
        };
        QVERIFY(near({150, 60}));  // where the diagonals cross
        QVERIFY(near({150, 0}));   // the frame's top edge
        QVERIFY(near({0, 60}));    // its left edge
        // At y = 20 the diagonals of a 300 by 120 box pass x = 50 and x = 250, so x = 150 is 100
        // away from either.
        QVERIFY(!near({150, 20})); // inside, off both lines
    }

    // Shared by the two drag tests. It stands among the slots, but QTest runs only those without
    // parameters, so it is not taken for a test.
    static void dragUpwards(QWidget *viewport)
    {
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 180));
        // Sixteen moves of 10 pixels each, from y = 170 to y = 20. Each names the left button as
        // held down, which is what makes it a drag and not a mere hover.
        for (int y = 170; y >= 20; y -= 10) {
            QMouseEvent move(QEvent::MouseMove, QPointF(50, y),
                             viewport->mapToGlobal(QPointF(50, y)), Qt::NoButton, Qt::LeftButton,
                             {});
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 20));
    }

    void listScrollsByMouseDrag()
    {
        // Installed without a parent, so the pointer owns the behaviour and removes it at the end
        // of the test; later tests run without it.
        std::unique_ptr<MyCustomScrollBehavior> behaviour(MyCustomScrollBehavior::install(nullptr));
        QListWidget list;
        for (int i = 0; i < 200; ++i)
            list.addItem(QStringLiteral("Satır %1").arg(i));
        list.resize(200, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        dragUpwards(list.viewport());
        // The drag pulls the rows upwards, so the list must have moved away from its top.
        QVERIFY(list.verticalScrollBar()->value() > 0);
    }

    // Installed for the whole program, the drag must not take text selection away from notes.
    void textAreaDragSelectsInsteadOfScrolling()
    {
        std::unique_ptr<MyCustomScrollBehavior> behaviour(MyCustomScrollBehavior::install(nullptr));
        QPlainTextEdit notes;
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("Not satırı %1").arg(i);
        notes.setPlainText(lines.join(u'\n'));
        notes.resize(200, 200);
        notes.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notes));
        // Starts halfway down, with room to move either way, so a drag that scrolled could not go
        // unnoticed.
        notes.verticalScrollBar()->setValue(notes.verticalScrollBar()->maximum() / 2);
        const int before = notes.verticalScrollBar()->value();
        dragUpwards(notes.viewport());
        QVERIFY(notes.textCursor().hasSelection());
        // Scrolling by drag would raise the value, as in the list. Selecting past the upper edge
        // may lower it, so less than or equal is accepted.
        QVERIFY(notes.verticalScrollBar()->value() <= before);
    }

    // Scrolling a long form with the wheel went through every drop-down, date and number field
    // under the pointer and changed its value. Such a field takes the wheel only with the focus,
    // and the wheel does not give it the focus.
    void wheelOverAValueFieldScrollsTheFormUnlessTheFieldHasTheFocus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("drop-down") << "dropDown";
        QTest::newRow("date field") << "date";
        QTest::newRow("number field") << "number";
    }
    void wheelOverAValueFieldScrollsTheFormUnlessTheFieldHasTheFocus()
    {
        QFETCH(QString, kind);
        std::unique_ptr<MyCustomScrollBehavior> behaviour(MyCustomScrollBehavior::install(nullptr));
        QScrollArea area;
        auto *form = new QWidget;
        auto *column = new QVBoxLayout(form);
        // 150 above keeps the field inside the visible 400, and the 1500 added further down gives
        // the form plenty to scroll.
        column->addSpacing(150);
        // The three kinds are reduced to a widget that gets the wheel, a function that reads its
        // value as text and a count of reported changes, so the steps below are the same for each.
        QWidget *field = nullptr;
        std::function<QString()> value;
        int changes = 0;
        if (kind == QLatin1String("dropDown")) {
            // The selection starts at the middle entry, so a wheel step has somewhere to go. The
            // callback must not run for this first selection, since changes is expected to be 0
            // later on.
            auto *dropDown = new SDropDown(
                {{QStringLiteral("a"), QStringLiteral("A")},
                 {QStringLiteral("b"), QStringLiteral("B")},
                 {QStringLiteral("c"), QStringLiteral("C")}},
                [&changes](std::optional<SDropDownModel>) { ++changes; }, QStringLiteral("b"));
            // The wheel has to reach the inner button, the part under the pointer, and not the
            // SDropDown around it.
            field = dropDown->button();
            value = [dropDown] { return dropDown->button()->currentText(); };
            column->addWidget(dropDown);
        } else if (kind == QLatin1String("date")) {
            auto *date = new QDateEdit(QDate(2024, 3, 15));
            QObject::connect(date, &QDateEdit::dateChanged, date, [&changes] { ++changes; });
            field = date;
            value = [date] { return date->date().toString(Qt::ISODate); };
            column->addWidget(date);
        } else {
            auto *number = new QSpinBox;
            number->setRange(0, 100);
            number->setValue(50);
            // Connected after setValue(50), so that the starting value is not counted as a change.
            QObject::connect(number, &QSpinBox::valueChanged, number, [&changes] { ++changes; });
            field = number;
            value = [number] { return QString::number(number->value()); };
            column->addWidget(number);
        }
        auto *other = new QLineEdit;
        column->addWidget(other);
        column->addSpacing(1500);
        area.setWidget(form);
        area.setWidgetResizable(true);
        area.resize(300, 400);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // A widget can hold the keyboard focus only in the active window. The line edit takes it
        // first so that the field under test demonstrably has none.
        QApplication::setActiveWindow(&area);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        // Strong focus admits Tab and clicks but not the wheel; under Qt::WheelFocus the turn
        // below would give the field the focus.
        QCOMPARE(field->focusPolicy(), Qt::StrongFocus);

        // One notch is 120 units. The negative sign turns the wheel towards the user, which
        // scrolls a form down and raises the bar's value.
        const auto turnWheelOver = [field](int notches) {
            const QPointF at = QRectF(field->rect()).center();
            QWheelEvent wheel(at, field->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // As from the window system (as QTest sends its mouse events): only such wheel
            // events travel on to the parents.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            // notify() is called directly because sendEvent() would clear the spontaneous mark set
            // just before.
            qApp->notify(field, &wheel);
        };
        const QString before = value();
        QScrollBar *bar = area.verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        turnWheelOver(1);
        QVERIFY(bar->value() > 0);
        QCOMPARE(value(), before);
        QCOMPARE(changes, 0);
        QVERIFY(!field->hasFocus());

        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The second half is the mirror image: with the focus the field changes and the form must
        // stay where it is.
        const int scrolled = bar->value();
        turnWheelOver(1);
        QVERIFY(value() != before);
        QVERIFY(changes > 0);
        QCOMPARE(bar->value(), scrolled);
    }

    // The language lists measure only the flag they show, and still take the size and the rows
    // a plain combo box gives the same entries: flags only at the app bar's size, flag and code
    // under the sign-in page's sheet.
    void flagComboBoxSizedLikeAPlainOne_data()
    {
        // A pixelSize of 0 leaves the font alone, and an empty sheet leaves the style alone.
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("flags") << false << 20 << QString();
        QTest::newRow("flags and codes, styled")
            << true << 0
            << QStringLiteral("QComboBox { padding: 0 8px; } QComboBox QAbstractItemView::item"
                              " { min-height: 28px; }");
    }
    void flagComboBoxSizedLikeAPlainOne()
    {
        QFETCH(bool, withCode);
        QFETCH(int, pixelSize);
        QFETCH(QString, sheet);
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *flags = new FlagComboBox(&window);
        // As the language lists were built before: a list view instead of the style's popup.
        auto *plain = new QComboBox(&window);
        // The plain box is the yardstick. Font, entries and sheet are given to both boxes in the
        // same order, so a difference in size can come only from how they measure.
        plain->setView(new QListView(plain));
        for (QComboBox *box : {static_cast<QComboBox *>(flags), plain}) {
            if (pixelSize > 0) {
                QFont font = box->font();
                font.setPixelSize(pixelSize);
                box->setFont(font);
            }
            // The entry's text is the flag, with the code in capitals added in the second row; the
            // small-letter code is kept as the entry's data.
            for (const char *code : {"tr", "en", "ar", "az"}) {
                const QString name = QString::fromLatin1(code);
                const QString flag = core::SettingController::getLanguageFlag(name);
                box->addItem(withCode ? flag + u' ' + name.toUpper() : flag, name);
            }
            box->setStyleSheet(sheet);
            row->addWidget(box);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The hints must agree whichever flag is current, so they are compared for the first and
        // the third entry.
        for (int index : {0, 2}) {
            flags->setCurrentIndex(index);
            plain->setCurrentIndex(index);
            QCOMPARE(flags->sizeHint(), plain->sizeHint());
            QCOMPARE(flags->minimumSizeHint(), plain->minimumSizeHint());
        }
        flags->showPopup();
        plain->showPopup();
        QTRY_VERIFY(flags->view()->isVisible() && plain->view()->isVisible());
        // window() is the popup around the list, so its frame and margins count in the comparison
        // and not just the rows.
        QCOMPARE(flags->view()->window()->size(), plain->view()->window()->size());
        for (int i = 0; i < flags->count(); ++i) {
            const QModelIndex mine = flags->model()->index(i, 0);
            const QModelIndex theirs = plain->model()->index(i, 0);
            QCOMPARE(flags->view()->visualRect(mine).height(),
                     plain->view()->visualRect(theirs).height());
        }
        flags->hidePopup();
        plain->hidePopup();
    }

    // A text label looks as a QLabel with the style sheet "font-size;font-weight;color" did: on
    // its own, disabled, in rich text, under ancestors' sheets that name a label's colour or size
    // (an own sheet won over those), with a font a caller puts on it afterwards or rules added to
    // its sheet, with a sheet of the caller's that replaced its own, moved into such a tree, and
    // in a themed colour through a switch of the mode. Where nothing overrides it, it carries no
    // sheet of its own.
    void textLabelsLookAsTheirStyleSheetDid()
    {
        m_theme.emplace();
        // after() is applied to both labels, the one under test and the reference. ownSheet says
        // whether the label is expected to have fallen back on carrying the rules as a sheet.
        struct Case
        {
            const char *name;
            QString ancestorSheet;
            std::function<void(QLabel *)> after;
            bool ownSheet;
        };
        const auto noChange = [](QLabel *) {};
        const QList<Case> cases{
            {"plain", {}, noChange, false},
            {"disabled", {}, [](QLabel *label) { label->setEnabled(false); }, false},
            {"rich text",
             {},
             [](QLabel *label) {
                 label->setTextFormat(Qt::RichText);
                 label->setText(QStringLiteral("Bakiye <b>12</b> <i>TL</i>"));
             },
             false},
            {"ancestor paints a background only", QStringLiteral("background:#fff8e1;"), noChange,
             false},
            {"ancestor names every widget's colour and size",
             QStringLiteral("color:#2e7d32;font-size:11px;"), noChange, true},
            {"ancestor names a QLabel's colour", QStringLiteral("QLabel{color:#c62828;}"), noChange,
             true},
            {"ancestor's colour while disabled", QStringLiteral("QLabel:disabled{color:#9e9e9e;}"),
             [](QLabel *label) { label->setEnabled(false); }, true},
            {"caller's font of another size and weight",
             {},
             [](QLabel *label) {
                 // A sheet outranks a font set with setFont(), so on the reference 13px and 700
                 // stay in force and only the italics get through. The label must give the same
                 // result and takes the sheet to do so.
                 QFont font = label->font();
                 font.setPointSize(20);
                 font.setWeight(QFont::Medium);
                 font.setItalic(true);
                 label->setFont(font);
             },
             true},
            {"caller adds to the sheet",
             {},
             [](QLabel *label) {
                 // setStyleSheet() replaces everything, so textRules() puts the label's size,
                 // weight and colour in front again; without it the addition would wipe them out.
                 label->setStyleSheet(textRules(label) +
                                      QStringLiteral("border:1px solid #1e88e5;padding:2px;"));
             },
             true},
            {"caller adds a weight to the sheet under an ancestor's colour",
             QStringLiteral("QLabel{color:#c62828;}"),
             [](QLabel *label) {
                 label->setStyleSheet(textRules(label) +
                                      QStringLiteral("QLabel{font-weight:500;}"));
             },
             true},
            {"caller's sheet replaces it",
             {},
             [](QLabel *label) {
                 // Here the caller leaves the rules out on purpose: size, weight and colour are
                 // lost, on the label just as on the reference.
                 label->setStyleSheet(QStringLiteral("background:#e8f5e9;border-radius:8px;"));
             },
             false},
            {"caller's sheet replaces it once shown",
             {},
             [](QLabel *label) {
                 // Polishing first brings the label into the state it has once shown, so the sheet
                 // is replaced after the label has settled its look and not before.
                 label->ensurePolished();
                 label->setStyleSheet(QStringLiteral("border:1px solid #1e88e5;"));
             },
             false},
        };
        const QString text = QStringLiteral("Üyelik bitişi ٢٠٢٦ Ağ");
        // A partly transparent colour, so the alpha is compared too.
        const QColor colour = style::withOpacity(QColor(0x21, 0x21, 0x21), 0.7);
        // The wording counts as well as the effect: the label's own sheet is compared with this
        // text from its first character.
        const auto oldSheet = [](const QColor &shown) {
            return QStringLiteral("font-size:13px;font-weight:700;color:%1;").arg(cssColor(shown));
        };
        // Showing the box first applies the sheets and the layout; the grab then holds the
        // finished look.
        const auto grabbed = [](QWidget &box) {
            box.show();
            return box.grab().toImage();
        };
        for (const Case &row : cases) {
            QWidget mine;
            QWidget theirs;
            for (QWidget *box : {&mine, &theirs}) {
                box->setStyleSheet(row.ancestorSheet);
                box->resize(320, 40);
                // The layout installs itself on the box and belongs to it, so the pointer need not
                // be kept.
                new QVBoxLayout(box);
            }
            QLabel *label = textLabel(text, 13, true, colour, &mine);
            auto *reference = new QLabel(text, &theirs);
            reference->setStyleSheet(oldSheet(colour));
            // The change is made before the label enters the layout, so it is in place when the
            // box is first shown.
            for (QLabel *each : {label, reference}) {
                row.after(each);
                each->parentWidget()->layout()->addWidget(each);
            }
            QVERIFY2(grabbed(mine) == grabbed(theirs), row.name);
            // Checks both directions: a sheet where one is needed, and none where nothing
            // overrides the label.
            QVERIFY2(label->styleSheet().startsWith(oldSheet(colour)) == row.ownSheet, row.name);
        }

        // Shown on its own first, then moved under a sheet that names a label's colour.
        {
            // The label settles its look here, where no sheet is in the way. Adding it to the
            // other layout then gives it a new parent, and it must notice the rules it has come
            // under.
            QWidget first;
            QWidget mine;
            QWidget theirs;
            for (QWidget *box : {&mine, &theirs}) {
                box->setStyleSheet(QStringLiteral("QLabel{color:#c62828;font-size:20px;}"));
                box->resize(320, 40);
                new QVBoxLayout(box);
            }
            QLabel *label = textLabel(text, 13, true, colour, &first);
            first.show();
            auto *reference = new QLabel(text, &theirs);
            reference->setStyleSheet(oldSheet(colour));
            mine.layout()->addWidget(label);
            theirs.layout()->addWidget(reference);
            QVERIFY(grabbed(mine) == grabbed(theirs));
        }

        // Themed: the colour follows a switch of the mode, also where the label took its sheet.
        const auto surface = [] { return style::scheme().onSurface; };
        // Once with nothing above the label and once under a sheet that names its colour, since
        // the label follows the theme by a different route in each case.
        for (const QString &ancestorSheet : {QString(), QStringLiteral("QLabel{color:#c62828;}")}) {
            QWidget mine;
            QWidget theirs;
            for (QWidget *box : {&mine, &theirs}) {
                box->setStyleSheet(ancestorSheet);
                box->resize(320, 40);
                new QVBoxLayout(box);
            }
            mine.layout()->addWidget(themedTextLabel(text, 13, true, surface, &mine));
            auto *reference = new QLabel(text, &theirs);
            // The reference knows nothing of themes, so its sheet is written anew after each
            // switch.
            reference->setStyleSheet(oldSheet(surface()));
            theirs.layout()->addWidget(reference);
            QVERIFY(grabbed(mine) == grabbed(theirs));
            const QColor light = surface();
            m_theme->notifier().toggleTheme();
            // If both modes had the same colour, the comparisons below would hold without any
            // switch being followed.
            QVERIFY(surface() != light);
            reference->setStyleSheet(oldSheet(surface()));
            QVERIFY(grabbed(mine) == grabbed(theirs));
            // Switching back tests the other direction and leaves the next round of the loop to
            // start in the same mode.
            m_theme->notifier().toggleTheme();
            reference->setStyleSheet(oldSheet(surface()));
            QVERIFY(grabbed(mine) == grabbed(theirs));
        }
    }

private:
    // Empty between tests. A test that needs a theme fills it, and a second emplace() within a
    // test replaces the first theme.
    std::optional<ThemeFixture> m_theme;
};

// Creates the QApplication that widgets need and runs the slots. The class is declared in a source
// file, so its generated meta-object code has to be included here, after the class.
QTEST_MAIN(TestWidgetDisplay)
#include "tst_widget_display.moc"
