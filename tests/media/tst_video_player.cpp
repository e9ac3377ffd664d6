// The video player's rules against a fake player: faces, time texts, volume and mute, the overlay,
// retry and the full-screen page driving the same player.
#include "fake_video_backend.h"
#include "media/video/fullscreen_video_page.h"
#include "media/video/video_controls.h"
#include "media/video/video_player_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace media;

namespace {

// A tap that goes through the window, as a user's would: it lands on whatever widget lies at
// that point and takes taps.
void tap(QWidget *target, QPoint local = {-1, -1})
{
    // The point (-1, -1) stands for "no point given" and becomes the centre of the target.
    if (local == QPoint(-1, -1))
        local = target->rect().center();
    // windowHandle() is null until the window exists natively, so the target must have been shown
    // first. The click is sent in window coordinates, hence the mapping.
    QWidget *window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, local));
}

// Moves the slider as a user would, with press, move and release, so that handlers tied to any of
// these signals run. A fraction of 0 is the minimum and 1 the maximum.
void drag(QSlider *slider, double fraction)
{
    slider->setSliderDown(true);
    // Rounds to the nearest whole step: on a range of 0 to 10, a fraction of 0.25 gives 2.5 and so
    // step 3.
    slider->setSliderPosition(
        int(std::lround(slider->minimum() + fraction * (slider->maximum() - slider->minimum()))));
    // The release comes last because a slider with tracking switched off takes over its new value
    // only here.
    slider->setSliderDown(false);
}

QString volumeIcon(const VideoControlsOverlay *controls)
{
    return controls->volumeButton()->iconName();
}

} // namespace

// Drives VideoPlayerWidget through FakeVideoBackend, which reports success, failure and position
// when the test says so and records what the player asks of it. init() installs the fake before a
// widget is built, show() puts the widget in a window, and last() then gives the backend that
// widget created. Clicks go through the real window, so what covers what counts too.
class TestVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The tests compare created() with fixed
    // numbers such as 1 and 2, which hold only if nothing carries over from the test before.
    void init() { FakeVideoBackend::install(); }
    void cleanup()
    {
        // The window goes first because it owns the widget under test. Only after that can an
        // empty alive() list prove that the backends were released, so a leak in any test fails
        // here.
        m_window.reset();
        FakeVideoBackend::uninstall();
        QCOMPARE(FakeVideoBackend::alive().size(), 0); // every player was released
    }

    void formatsTimesWithoutHours_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("under a second") << qint64(999) << "00:00";
        // 65 minutes 7 seconds are 3907 seconds; minutes are counted modulo 60, so 65 becomes 05.
        QTest::newRow("65 minutes 7 seconds drops the hour")
            << qint64((65 * 60 + 7) * 1000) << "05:07";
        QTest::newRow("1 h 2 min 3 s") << qint64((3600 + 2 * 60 + 3) * 1000) << "02:03";
        // 3,599,999 ms is one millisecond short of an hour. The part below a second is cut off,
        // since rounding up would turn 59:59 over to 00:00.
        QTest::newRow("59:59") << qint64((59 * 60 + 59) * 1000 + 999) << "59:59";
        QTest::newRow("negative reads as zero") << qint64(-5000) << "00:00";
    }
    void formatsTimesWithoutHours()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(formatDuration(ms), text);
    }

    void progressIsClampedAndZeroWithoutDuration_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<double>("fraction");
        // A duration of 0 means "not known yet" and must give 0, not a division by zero.
        QTest::newRow("unknown duration") << qint64(5000) << qint64(0) << 0.0;
        QTest::newRow("quarter") << qint64(2500) << qint64(10000) << 0.25;
        // 12000 / 10000 would be 1.2 and is held at 1.0; in the next row -10 / 10000 is held at
        // 0.0.
        QTest::newRow("past the end") << qint64(12000) << qint64(10000) << 1.0;
        QTest::newRow("before the start") << qint64(-10) << qint64(10000) << 0.0;
    }
    void progressIsClampedAndZeroWithoutDuration()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(double, fraction);
        // QCOMPARE allows doubles a tiny relative difference, which is nothing at zero: the rows
        // expecting 0.0 need exactly zero.
        QCOMPARE(progressFraction(position, duration), fraction);
    }

    void startsLoadingThenShowsPictureAndStartsByItselfWithoutControls_data()
    {
        QTest::addColumn<bool>("showControls");
        QTest::addColumn<bool>("autoPlay");
        QTest::addColumn<bool>("playing");
        // The last column is the expected state after loading: playing when autoPlay is set or
        // when there are no controls to start it with.
        QTest::newRow("bare picture starts even without autoPlay") << false << false << true;
        QTest::newRow("controls wait for the play button") << true << false << false;
        QTest::newRow("controls with autoPlay start") << true << true << true;
    }
    void startsLoadingThenShowsPictureAndStartsByItselfWithoutControls()
    {
        QFETCH(bool, showControls);
        QFETCH(bool, autoPlay);
        QFETCH(bool, playing);
        auto *player = show(new VideoPlayerWidget(QStringLiteral("http://127.0.0.1:9/a.mp4"),
                                                  showControls, autoPlay));
        FakeVideoBackend *fake = FakeVideoBackend::last();
        QVERIFY(fake);
        QCOMPARE(fake->url, QUrl(QStringLiteral("http://127.0.0.1:9/a.mp4")));
        // Options, looping and volume are checked before succeed(), so they must be set before
        // loading ends and not as a reaction to it.
        QVERIFY(fake->options.mixWithOthers);
        QVERIFY(fake->looping);
        QCOMPARE(fake->volume(), 1.0);
        QCOMPARE(fake->initializeCalls, 1);
        QVERIFY(visibleText(player, QStringLiteral("Video yükleniyor...")));
        // Holds for the autoPlay row as well: nothing plays until loading has succeeded.
        QVERIFY(!fake->isPlaying());

        // Ends the loading with a 10 second clip at 16:9. The checks below follow without a wait,
        // so the widget must change its face within this call.
        fake->succeed(10000, 16.0 / 9);
        QVERIFY(player->findChild<QWidget *>(QStringLiteral("videoPicture"))->isVisible());
        QVERIFY(!visibleText(player, QStringLiteral("Video yükleniyor...")));
        QCOMPARE(fake->isPlaying(), playing);
        QCOMPARE(player->controls() != nullptr, showControls);
        // The picture sits at the reported aspect ratio.
        const QWidget *view = fake->videoView();
        QVERIFY(view->isVisible());
        // At 16:9 a view as wide as the 640 pixel widget is 360 high and fits into its 400. The
        // tolerance covers rounding to whole pixels.
        QVERIFY(qAbs(double(view->width()) / view->height() - 16.0 / 9) < 0.02);
    }

    void failureShowsErrorAndRetryReleasesTheFailedPlayerFirst()
    {
        auto *player =
            show(new VideoPlayerWidget(QStringLiteral("http://127.0.0.1:9/a.mp4"), true));
        // The QPointer turns null when the backend is deleted, which is how the release is seen
        // after the retry.
        QPointer<FakeVideoBackend> first = FakeVideoBackend::last();
        first->fail(QStringLiteral("Connection refused"));
        QVERIFY(visibleText(player, QStringLiteral("Video yüklenemedi")));
        QCOMPARE(player->errorText(), QStringLiteral("Connection refused"));
        auto *errorText = player->findChild<ElidedText *>(QStringLiteral("videoErrorText"));
        QVERIFY(errorText->isVisible());
        QCOMPARE(errorText->text(), QStringLiteral("Connection refused"));
        QVERIFY(expectNoRetry(first));

        auto *retry = player->findChild<QPushButton *>(QStringLiteral("videoRetry"));
        QCOMPARE(retry->text(), QStringLiteral("Tekrar Dene"));
        tap(retry);
        QVERIFY(first.isNull());
        QCOMPARE(FakeVideoBackend::created(), 2);
        // The count was taken at the moment the second backend was created. Zero proves the order,
        // release first and create second, which the null pointer above cannot show by itself.
        QCOMPARE(FakeVideoBackend::aliveAtLastCreation(), 0);
        QVERIFY(visibleText(player, QStringLiteral("Video yükleniyor...")));
        QCOMPARE(FakeVideoBackend::last()->initializeCalls, 1);
        FakeVideoBackend::last()->succeed(5000);
        // The retried player gets its controls after its own success, so the earlier failure
        // leaves no trace on the face.
        QVERIFY(player->controls()->isVisible());
    }

    void longErrorTextIsCutAtThreeLines()
    {
        // 400 characters are far more than three lines of 200 pixels hold, so the text has to be
        // cut. The widget need not be shown, as visibleLines() takes the width.
        ElidedText text(QStringLiteral("word ").repeated(80), 3);
        const QStringList lines = text.visibleLines(200);
        QCOMPARE(lines.size(), 3);
        // 0x2026 is the ellipsis character; it marks the cut on the last line, while the short
        // text below must come back without one.
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        ElidedText shortText(QStringLiteral("Not found"), 3);
        QCOMPARE(shortText.visibleLines(200), QStringList{QStringLiteral("Not found")});
    }

    void unknownDurationReadsZeroAndProgressFollowsThePlayer()
    {
        auto *player = show(new VideoPlayerWidget(QStringLiteral("http://x/a.mp4"), true));
        FakeVideoBackend *fake = FakeVideoBackend::last();
        // Loading succeeds but the duration stays unknown.
        fake->succeed(0);
        VideoControlsOverlay *controls = player->controls();
        fake->report(4000, 0);
        QCOMPARE(controls->elapsedLabel()->text(), QStringLiteral("00:04"));
        QCOMPARE(controls->totalLabel()->text(), QStringLiteral("/ 00:00"));
        // The elapsed time moves on to 00:04 while the slider stays at its minimum, because there
        // is no duration to measure the position against.
        QCOMPARE(controls->progressSlider()->value(), controls->progressSlider()->minimum());

        // The total drops its hour just as the elapsed time does: 70 minutes read as 10:00.
        fake->report((65 * 60 + 7) * 1000, (70 * 60) * 1000);
        QCOMPARE(controls->elapsedLabel()->text(), QStringLiteral("05:07"));
        QCOMPARE(controls->totalLabel()->text(), QStringLiteral("/ 10:00"));

        // Dragging seeks to round(value × duration).
        fake->report(0, 10000);
        drag(controls->progressSlider(), 0.25);
        // 0.25 × 10000 ms is 2500. The exact match also needs a slider range that divides by four,
        // since drag() lands on whole steps: with only ten steps it would seek to 3000.
        QCOMPARE(fake->seeks.last(), qint64(2500));
    }

    void volumeZeroMutesAndUnmuteGivesFullVolume()
    {
        auto *player = show(new VideoPlayerWidget(QStringLiteral("http://x/a.mp4"), true));
        FakeVideoBackend *fake = FakeVideoBackend::last();
        fake->succeed(10000);
        VideoControlsOverlay *controls = player->controls();
        tap(controls->volumeButton());
        QVERIFY(controls->volumeRowVisible());
        // volumeRowVisible() changes at once, but the slider itself may appear later. The drags
        // and taps below need the row on screen, so the test waits for it.
        QTRY_VERIFY(controls->volumeSlider()->isVisible());

        drag(controls->volumeSlider(), 0.3);
        QCOMPARE(player->volume(), 0.3);
        QCOMPARE(fake->volume(), 0.3);
        QVERIFY(!player->isMuted());
        QCOMPARE(volumeIcon(controls), QStringLiteral("volume_down"));

        // Dragging to zero counts as muting, though the mute button was never touched.
        drag(controls->volumeSlider(), 0.0);
        QVERIFY(player->isMuted());
        QCOMPARE(fake->volume(), 0.0);
        QCOMPARE(volumeIcon(controls), QStringLiteral("volume_off"));
        QCOMPARE(controls->muteButton()->iconName(), QStringLiteral("volume_off"));

        tap(controls->muteButton());
        QVERIFY(!player->isMuted());
        QCOMPARE(player->volume(), 1.0); // not the 0.3 before
        QCOMPARE(fake->volume(), 1.0);
        QCOMPARE(volumeIcon(controls), QStringLiteral("volume_up"));
        // The two icons part ways when sound is on: the volume button shows the level, the mute
        // button shows volume_mute. When muted, both show volume_off.
        QCOMPARE(controls->muteButton()->iconName(), QStringLiteral("volume_mute"));

        tap(controls->muteButton());
        QVERIFY(player->isMuted());
        drag(controls->volumeSlider(), 0.6);
        tap(controls->volumeUpButton());
        // One tap goes from 0.6 straight to full volume, not up by a step.
        QCOMPARE(player->volume(), 1.0);
    }

    void overlayTogglesAndHiddenControlsTakeNoAction()
    {
        auto *player = show(new VideoPlayerWidget(QStringLiteral("http://x/a.mp4"), true));
        FakeVideoBackend *fake = FakeVideoBackend::last();
        fake->succeed(10000);
        VideoControlsOverlay *controls = player->controls();

        // The play button toggles playing and never the overlay.
        tap(controls->playButton());
        QVERIFY(fake->isPlaying());
        QCOMPARE(controls->playButton()->iconName(), QStringLiteral("pause"));
        QVERIFY(controls->controlsVisible());

        tap(controls->volumeButton());
        QVERIFY(controls->volumeRowVisible());
        // A tap on the free area hides the overlay and closes the volume row with it.
        tap(controls, QPoint(4, controls->height() / 2));
        QVERIFY(!controls->controlsVisible());
        QVERIFY(!controls->volumeRowVisible());
        // controlsVisible() flips at once while the opacity follows, so the state is compared
        // directly and the opacity is polled.
        QTRY_COMPARE(controls->opacity(), 0.0);

        // Hidden: the full-screen button does nothing (the tap shows the overlay again) ...
        tap(controls->topButton());
        QVERIFY(!player->fullscreenPage());
        QVERIFY(controls->controlsVisible());
        QVERIFY(!controls->volumeRowVisible()); // shown again with the row closed
        // The left edge at half height is free of buttons, so this tap reaches the overlay and
        // hides it again for the next case.
        tap(controls, QPoint(4, controls->height() / 2));
        QVERIFY(!controls->controlsVisible());
        // ... the progress slider does not seek ...
        const int seeks = fake->seeks.size();
        // Taps close to the right end, where an accepted click would move the position and add an
        // entry to seeks. The count taken before shows that none was added; the tap only brings
        // the overlay back.
        tap(controls->progressSlider(), QPoint(controls->progressSlider()->width() - 4,
                                               controls->progressSlider()->height() / 2));
        QCOMPARE(fake->seeks.size(), seeks);
        QVERIFY(controls->controlsVisible());
        tap(controls, QPoint(4, controls->height() / 2));
        // ... but the play button still works.
        tap(controls->playButton());
        // Playing was started by the first tap of this test, so this one pauses. The overlay stays
        // hidden, as the play button does not bring it back.
        QVERIFY(!fake->isPlaying());
        QVERIFY(!controls->controlsVisible());
        QTRY_COMPARE(controls->opacity(), 0.0);
        tap(controls, QPoint(4, controls->height() / 2));
        QTRY_COMPARE(controls->opacity(), 1.0);
    }

    void fullscreenDrivesTheSamePlayerAndHandsTheVolumeBack()
    {
        auto *player = show(new VideoPlayerWidget(QStringLiteral("http://x/a.mp4"), true, true));
        FakeVideoBackend *fake = FakeVideoBackend::last();
        fake->succeed(10000, 2.0);
        // Kept so the test can follow this very widget as it moves from the player to the page and
        // back.
        QWidget *view = fake->videoView();
        tap(player->controls()->topButton());
        QPointer<FullscreenVideoPage> page = player->fullscreenPage();
        QVERIFY(page);
        // The taps below go through the page's own window, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QVERIFY(page->isFullScreen());
        QCOMPARE(FakeVideoBackend::created(), 1); // one player, its picture moved
        QVERIFY(page->isAncestorOf(view));
        QVERIFY(view->isVisible());
        QCOMPARE(page->volume(), 1.0);

        VideoControlsOverlay *controls = page->controls();
        QCOMPARE(controls->topButton()->iconName(), QStringLiteral("fullscreen_exit"));
        tap(controls->playButton());
        QVERIFY(!fake->isPlaying());
        // The tap was made on the page, yet the embedded controls change as well, because both
        // show the state of the same backend.
        QCOMPARE(player->controls()->playButton()->iconName(), QStringLiteral("play_arrow"));
        tap(controls->volumeButton());
        QTRY_VERIFY(controls->volumeSlider()->isVisible());
        drag(controls->volumeSlider(), 0.2);
        QCOMPARE(page->volume(), 0.2);
        QCOMPARE(fake->volume(), 0.2);
        QCOMPARE(player->volume(), 0.2); // handed back at once
        QCOMPARE(volumeIcon(controls), QStringLiteral("volume_down"));
        tap(controls->muteButton());
        QCOMPARE(page->volume(), 0.0);
        QCOMPARE(volumeIcon(controls), QStringLiteral("volume_off"));
        tap(controls->muteButton());
        // The mute rule is the same as in the embedded player: unmuting gives 1.0, not the 0.2 set
        // before.
        QCOMPARE(page->volume(), 1.0);
        // A value other than 0.2 and 1.0, so the check after closing can tell the last volume from
        // the earlier ones.
        drag(controls->volumeSlider(), 0.4);

        tap(controls->topButton());
        // Polled, since the page may outlive the tap on its own button. The view must be back
        // under the player once the page is gone, or it would be destroyed with it.
        QTRY_VERIFY(page.isNull());
        QVERIFY(player->isAncestorOf(view));
        QVERIFY(view->isVisible());
        QCOMPARE(FakeVideoBackend::alive().size(), 1); // the page never released the player
        QCOMPARE(player->volume(), 0.4);
        QCOMPARE(volumeIcon(player->controls()), QStringLiteral("volume_down"));
        QVERIFY(!player->isMuted());
    }

    void removingThePlayerReleasesItEvenWithFullscreenOpen()
    {
        auto *player = show(new VideoPlayerWidget(QStringLiteral("http://x/a.mp4"), true));
        QPointer<FakeVideoBackend> fake = FakeVideoBackend::last();
        fake->succeed(1000);
        player->openFullscreen();
        QPointer<FullscreenVideoPage> page = player->fullscreenPage();
        QVERIFY(page);
        // Deleting the widget also takes it out of m_window, so cleanup() does not delete it
        // twice. Backend and page are checked without a wait, so both must go during this call and
        // not through a later event.
        delete player;
        QVERIFY(fake.isNull());
        QVERIFY(page.isNull());

        // A start that ends after the player went is dropped with it.
        auto *pending = show(new VideoPlayerWidget(QStringLiteral("http://x/b.mp4")));
        // This backend never gets succeed() or fail(), so the widget is deleted while loading is
        // still pending.
        QPointer<FakeVideoBackend> waiting = FakeVideoBackend::last();
        delete pending;
        QVERIFY(waiting.isNull());
    }

private:
    // Passes ownership of the widget to a new window and returns it with its own type. An earlier
    // window is destroyed together with whatever it still holds, so a pointer from a previous call
    // may dangle.
    template <typename W> W *show(W *widget)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(640, 400);
        // The parent is set before the window is shown, so the widget appears along with it.
        widget->setParent(m_window.get());
        widget->setGeometry(0, 0, 640, 400);
        m_window->show();
        // Clicks need a window that is on screen. A timeout only warns, so the checks that do not
        // depend on it still run.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("window not exposed");
        return widget;
    }

    static bool visibleText(QWidget *root, const QString &text)
    {
        // Text alone is not enough: isVisible() is false for a label whose face, or any other
        // ancestor, is hidden.
        const auto labels = root->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *label) {
            return label->text() == text && label->isVisible();
        });
    }

    // Nothing is retried until the user asks.
    static bool expectNoRetry(const QPointer<FakeVideoBackend> &first)
    {
        // qWaitFor() returns true as soon as a second backend appears or the first one goes, so
        // the negation means 50 ms passed with neither. A second initialize on the same backend
        // counts as a retry too.
        return !QTest::qWaitFor([&] { return FakeVideoBackend::created() > 1 || first.isNull(); },
                                50) &&
               first && first->initializeCalls == 1;
    }

    // Owns the window and, through it, the widget under test; null until show() is called.
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TestVideoPlayer)
#include "tst_video_player.moc"
