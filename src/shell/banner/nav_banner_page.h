#pragma once

#include "shell/banner/banner_feed.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class QProgressBar;
class QStackedLayout;

namespace shell {

//! Builders of what a banner's dialog holds; tests replace them to see what was chosen without
//! starting the video or the web engine.
struct BannerViewFactories
{
    //! The picture-only player of a "video" banner.
    std::function<QWidget *(const QString &videoUrl)> video;
    using WebPage =
        std::function<QWidget *(BannerWebTarget target, const QString &url, const QString &title)>;
    //! The web page of a "webview" banner, signed in or remote as decided.
    WebPage webPage;
};

//! The banners' turning strip: 16:9 slides 80 % of its width (less when its height is short),
//! the neighbours showing at the sides, looping endlessly and turning by itself every 5 seconds
//! with an 800 ms slide while it is shown. Right-to-left layouts turn towards the left.
class BannerCarousel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTurnIntervalMs = 5000;
    static constexpr int kTurnDurationMs = 800;

    explicit BannerCarousel(QList<BannerRecord> banners, QWidget *parent = nullptr);

    const QList<BannerRecord> &banners() const { return m_banners; }
    //! The banner in the centre (index into `banners`).
    int currentIndex() const;
    //! Turns to the next banner with the slide animation.
    void turn();
    //! True while the slide animation runs.
    bool isTurning() const { return m_animation.state() == QAbstractAnimation::Running; }
    QTimer *turnTimer() { return &m_timer; }
    //! The slide of the centre position, or null before the first layout.
    QWidget *centreSlide() const;
    //! The size each slide is drawn at.
    QSize slideSize() const;

signals:
    //! A slide was tapped; `index` is its banner.
    void tapped(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    void layoutSlides();
    QWidget *slideAt(int position);

    QList<BannerRecord> m_banners;
    double m_position = 0;
    int m_target = 0;
    QHash<int, QWidget *> m_slides;
    QTimer m_timer;
    QVariantAnimation m_animation;
};

//! The platform's banners for the signed-in club at one placement (the home dashboards use
//! "home"): nothing without a feed address or banners, a progress line while loading, then the
//! carousel. A tap opens the banner's video, HTML text or web page in a dialog, or its link in
//! the browser.
class NavBannerPage : public QWidget
{
    Q_OBJECT
public:
    explicit NavBannerPage(const QString &code = QStringLiteral("home"), QWidget *parent = nullptr);

    QString code() const { return m_code; }
    bool isLoading() const { return m_loading; }
    //! The carousel once banners are shown, else null.
    BannerCarousel *carousel() const { return m_carousel; }

    //! Acts on a tapped banner as its "type" says.
    static QCoro::Task<> openBanner(BannerRecord record, QPointer<QWidget> context);

    static void setViewFactories(BannerViewFactories factories);
    //! Back to the real player and web pages.
    static void resetViewFactories();
    //! The program's web pages for "webview" banners; the assembly installs them, since the
    //! shell does not link the web engine.
    static void installWebPages(BannerViewFactories::WebPage pages);

signals:
    //! The load has ended (from the cache or the feed) and the view shows its result.
    void loaded();

private:
    static QCoro::Task<> start(QPointer<NavBannerPage> self, QString code);
    void showBanners(const QJsonArray &banners);

    QString m_code;
    bool m_loading = true;
    QStackedLayout *m_stack = nullptr;
    QProgressBar *m_progress = nullptr;
    QPointer<BannerCarousel> m_carousel;
};

} // namespace shell
