/*
 * Shows the remaining SMS credit as a large figure, a gauge, a bar, shares per period and a
 * warning when it runs low. The notifier holds the data and its change signal runs refresh(),
 * which turns the state into one of three faces and switches two stacks, header and body, to
 * match. The widgets are built once and filled in later, except the error card, whose content
 * showError() replaces for a new message. The refresh and retry buttons both start the notifier's
 * query again.
 */
#include "module/sms/view/pages/sv_sms_kalan_kredi.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/sms/model/kredi_rules.h"
#include "module/sms/notifier/sv_sms_kredi_notifier.h"
#include "module/sms/view/sms_pages.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sms {

using core::Lang;

namespace {

// Critical and empty share the error colour through the return after the switch. Without a default
// label a compiler can warn when a new level is left out here.
QColor levelColor(KrediLevel level)
{
    switch (level) {
    case KrediLevel::good:
        return tmpl::getColors().primary;
    case KrediLevel::low:
        return tmpl::Template::colorOrange();
    case KrediLevel::critical:
    case KrediLevel::empty:
        break;
    }
    return tmpl::getColors().error;
}

// Groups the levels just as levelColor() does, so an icon and its colour tell the same story;
// change the two together.
QString levelIcon(KrediLevel level)
{
    switch (level) {
    case KrediLevel::good:
        return QStringLiteral("check_circle");
    case KrediLevel::low:
        return QStringLiteral("warning");
    case KrediLevel::critical:
    case KrediLevel::empty:
        break;
    }
    return QStringLiteral("error");
}

// Scales the colour's own alpha instead of replacing it: a colour at 0.8 with `alpha` 0.5 ends at
// 0.4. The result is #AARRGGBB, which style sheets accept, so an opaque colour at 0.2 begins with
// "33".
QString rgba(QColor color, qreal alpha = 1.0)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color.name(QColor::HexArgb);
}

// The font is set on the label and only the colour goes into the style sheet, so a caller can
// still adjust the font later. The transparent background lets the header or the gauge show behind
// the text; a caller that sets another sheet has to repeat it, as the whole sheet is replaced.
QLabel *styledText(const QString &text, int pixelSize, int weight, const QColor &color,
                   QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(rgba(color)));
    return label;
}

// The pixmap is made for the parent's pixel ratio, so `parent` must not be null.
QLabel *transparentIcon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background:transparent;"));
    return label;
}

QWidget *spinner(QWidget *parent, int width)
{
    auto *bar = widget::busyBar(QString(), parent, widget::kNativeBusyBar);
    bar->setFixedSize(width, 6);
    return bar;
}

} // namespace

// Helpers of this file; named, as the module builds its files together in one unit.
namespace kredipage {

//! A share of the credit's scale (0 to 1) painted in its level's colour over a track; `set`
//! repaints it.
class RatioWidget : public QWidget
{
public:
    using QWidget::QWidget;

    // update() only asks for a repaint, so several calls in a row cost one painting. The ratio is
    // not limited here: the caller has to keep it between 0 and 1.
    void set(double ratio, const QColor &color)
    {
        m_ratio = ratio;
        m_color = color;
        update();
    }

protected:
    //! The track under the share: the outline colour at a fifth.
    static QColor track()
    {
        QColor track = tmpl::getColors().outlineOrFallback();
        track.setAlphaF(0.2);
        return track;
    }

    // Stays 0 until the first set(), so the bare track is painted before any credit is known.
    double m_ratio = 0;
    QColor m_color;
};

} // namespace kredipage

namespace {

// A bar filled from the leading side to a ratio.
class RatioBar : public kredipage::RatioWidget
{
public:
    explicit RatioBar(QWidget *parent)
        : RatioWidget(parent)
    {
        // The corner radius of 2 in paintEvent() is half this height and gives fully rounded ends;
        // change them together.
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(track());
        painter.drawRoundedRect(rect(), 2, 2);
        QRectF filled(rect());
        // At a width of 200 and a ratio of 0.25 the share is 50 wide, from 0 to 50; right to left
        // it is moved to end at 200 and so begins at 150.
        filled.setWidth(width() * m_ratio);
        if (layoutDirection() == Qt::RightToLeft)
            filled.moveRight(width());
        painter.setBrush(m_color);
        painter.drawRoundedRect(filled, 2, 2);
    }
};

} // namespace

//! The circular gauge of the ring card: a track and an arc of the level colour from the top,
//! clockwise (the other way round right to left).
class KrediGauge : public kredipage::RatioWidget
{
public:
    explicit KrediGauge(QWidget *parent)
        : RatioWidget(parent)
    {
        // As large as the box that buildUi() puts it in, so the texts centred in that box also sit
        // in the middle of the ring.
        setFixedSize(120, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is 8 wide and half of it falls outside the line it follows, so the ring is drawn
        // 4 further in; otherwise its outer edge would be cut off.
        const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
        painter.setPen(QPen(track(), 8));
        painter.drawEllipse(ring);
        // Qt counts positive angles anticlockwise, so the minus sign makes the arc run clockwise.
        const int sign = layoutDirection() == Qt::RightToLeft ? 1 : -1;
        painter.setPen(QPen(m_color, 8, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree: 90 * 16 is the top and 5760 the full circle. A
        // ratio of 0.25 spans 1440, a quarter turn, ending on the right when reading left to
        // right. At 0 no arc is drawn, so not even its round caps appear.
        if (m_ratio > 0)
            painter.drawArc(ring, 90 * 16, sign * int(5760 * m_ratio));
    }
};

// The order matters: refresh() needs the built widgets, and the signal is connected before the
// first query starts so that no change it reports is missed.
SvSmsKalanKredi::SvSmsKalanKredi(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new SvSmsKrediNotifier(this))
{
    setObjectName(QStringLiteral("svSmsKalanKredi"));
    buildUi();
    connect(m_notifier, &core::ChangeNotifier::changed, this, &SvSmsKalanKredi::refresh);
    refresh();
    core::fireAndForget(m_notifier->init(), "sms credit: first query");
}

// The error is tested first, so a failed query hides figures that are still held from an earlier
// one. Loading also stands for the time before any result has come.
SvSmsKalanKredi::Face SvSmsKalanKredi::face() const
{
    if (m_notifier->errorMessage())
        return Face::error;
    return m_notifier->hasData() ? Face::data : Face::loading;
}

// Builds the faces of both stacks up front with empty labels where a value belongs; refresh()
// fills these in. It selects a face by its widget and not by its index, so the order in which they
// are added to a stack does not matter.
void SvSmsKalanKredi::buildUi()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header on the primary colour, its lower corners curved.
    auto *headerBox = new QWidget(content);
    headerBox->setObjectName(QStringLiteral("smsKrediBaslik"));
    headerBox->setAttribute(Qt::WA_StyledBackground);
    headerBox->setStyleSheet(QStringLiteral("#smsKrediBaslik{background:%1;"
                                            "border-bottom-left-radius:30px;"
                                            "border-bottom-right-radius:30px;}")
                                 .arg(rgba(colors.primary)));
    auto *headerLayout = new QVBoxLayout(headerBox);
    headerLayout->setContentsMargins(20, 20, 20, 40);
    m_header = new QStackedWidget(headerBox);
    // Lets the primary colour of the box behind show through the stack.
    m_header->setStyleSheet(QStringLiteral("background:transparent;"));
    headerLayout->addWidget(m_header);
    column->addWidget(headerBox);

    m_headerData = new QWidget(m_header);
    auto *dataColumn = new QVBoxLayout(m_headerData);
    dataColumn->setAlignment(Qt::AlignHCenter);
    QLabel *label = styledText(Lang::txt(QStringLiteral("kalan_kredi")), 16, 400, colors.onPrimary,
                               m_headerData);
    // Replaces the sheet styledText() set, to fade the colour to 0.8; the transparent background
    // has to be given again with it.
    label->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(rgba(colors.onPrimary, 0.8)));
    label->setAlignment(Qt::AlignCenter);
    dataColumn->addWidget(label);
    m_headerKredi = styledText(QString(), 56, 300, colors.onPrimary, m_headerData);
    m_headerKredi->setObjectName(QStringLiteral("smsKrediDegeri"));
    // Starts from the label's own font, so the size of 56 and the light weight stay and just the
    // spacing is tightened by 2 pixels.
    QFont big = m_headerKredi->font();
    big.setLetterSpacing(QFont::AbsoluteSpacing, -2);
    m_headerKredi->setFont(big);
    m_headerKredi->setAlignment(Qt::AlignCenter);
    dataColumn->addWidget(m_headerKredi);
    auto *pill = new QWidget(m_headerData);
    pill->setObjectName(QStringLiteral("smsKrediDurumu"));
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("#smsKrediDurumu{background:%1;border-radius:16px;}")
                            .arg(rgba(colors.onPrimary, 0.2)));
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(12, 6, 14, 6);
    m_headerStatusIcon = new QLabel(pill);
    m_headerStatusIcon->setStyleSheet(QStringLiteral("background:transparent;"));
    pillRow->addWidget(m_headerStatusIcon);
    m_headerStatus = styledText(QString(), 14, 600, colors.onPrimary, pill);
    m_headerStatus->setObjectName(QStringLiteral("smsKrediDurumMetni"));
    pillRow->addWidget(m_headerStatus);
    dataColumn->addWidget(pill, 0, Qt::AlignHCenter);
    m_header->addWidget(m_headerData);

    m_headerLoading = new QWidget(m_header);
    auto *loadingColumn = new QVBoxLayout(m_headerLoading);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(spinner(m_headerLoading, 120), 0, Qt::AlignCenter);
    QLabel *loadingText = styledText(Lang::txt(QStringLiteral("kredi_sorgulanyor")), 15, 500,
                                     colors.onPrimary, m_headerLoading);
    loadingText->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(loadingText);
    loadingColumn->addStretch(1);
    m_header->addWidget(m_headerLoading);

    m_headerError = new QWidget(m_header);
    auto *errorColumn = new QVBoxLayout(m_headerError);
    errorColumn->addStretch(1);
    errorColumn->addWidget(
        transparentIcon(QStringLiteral("error_outline"), colors.onPrimary, 48, m_headerError), 0,
        Qt::AlignCenter);
    QLabel *errorText = styledText(Lang::txt(QStringLiteral("veri_alinamadi")), 15, 500,
                                   colors.onPrimary, m_headerError);
    errorText->setObjectName(QStringLiteral("smsKrediVeriAlinamadi"));
    errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(errorText);
    errorColumn->addStretch(1);
    m_header->addWidget(m_headerError);

    // The body: one of the loading card, the error card and the data view.
    auto *bodyBox = new QWidget(content);
    auto *bodyLayout = new QVBoxLayout(bodyBox);
    bodyLayout->setContentsMargins(20, 20, 20, 20);
    m_body = new QStackedWidget(bodyBox);
    bodyLayout->addWidget(m_body);
    column->addWidget(bodyBox);
    column->addStretch(1);

    auto *loadingCardContent = new QWidget;
    auto *loadingCardColumn = new QVBoxLayout(loadingCardContent);
    loadingCardColumn->addWidget(spinner(loadingCardContent, 160), 0, Qt::AlignCenter);
    auto *loadingCardText =
        new QLabel(Lang::txt(QStringLiteral("veriler_getiriliyor")), loadingCardContent);
    loadingCardText->setAlignment(Qt::AlignCenter);
    loadingCardColumn->addWidget(loadingCardText);
    m_loadingCard = new widget::SContentPrimaryContainer(loadingCardContent);
    m_loadingCard->setObjectName(QStringLiteral("smsKrediYukleniyor"));
    m_body->addWidget(m_loadingCard);

    // Left empty here; showError() fills its layout once there is a message to show.
    m_errorCard = new QWidget;
    m_errorCard->setObjectName(QStringLiteral("smsKrediHata"));
    auto *errorCardLayout = new QVBoxLayout(m_errorCard);
    errorCardLayout->setContentsMargins(0, 0, 0, 0);
    m_body->addWidget(m_errorCard);

    m_dataView = new QWidget;
    m_dataView->setObjectName(QStringLiteral("smsKrediVeri"));
    auto *dataLayout = new QVBoxLayout(m_dataView);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataLayout->setSpacing(30);

    // The ring card.
    auto *ring = new QWidget;
    auto *ringColumn = new QVBoxLayout(ring);
    ringColumn->setSpacing(12);
    auto *gaugeBox = new QWidget(ring);
    gaugeBox->setFixedSize(120, 120);
    // The gauge is not in the layout: it lies at the corner of the box, and the labels created
    // after it are stacked above it, so the percentage appears inside the ring.
    m_gauge = new KrediGauge(gaugeBox);
    auto *gaugeText = new QVBoxLayout(gaugeBox);
    gaugeText->setContentsMargins(0, 0, 0, 0);
    gaugeText->setSpacing(0);
    gaugeText->addStretch(1);
    m_percent = styledText(QString(), 24, 700, colors.primary, gaugeBox);
    m_percent->setObjectName(QStringLiteral("smsKrediYuzde"));
    m_percent->setAlignment(Qt::AlignCenter);
    gaugeText->addWidget(m_percent);
    QLabel *remaining =
        styledText(Lang::txt(QStringLiteral("kalan_yuzde")), 11, 400, colors.onSurface, gaugeBox);
    remaining->setAlignment(Qt::AlignCenter);
    gaugeText->addWidget(remaining);
    gaugeText->addStretch(1);
    ringColumn->addWidget(gaugeBox, 0, Qt::AlignHCenter);
    QLabel *ratioTitle =
        styledText(Lang::txt(QStringLiteral("kalan_kredi_orani")), 15, 600, colors.onSurface, ring);
    ratioTitle->setAlignment(Qt::AlignCenter);
    ringColumn->addWidget(ratioTitle);
    auto *barRow = new QHBoxLayout;
    // The scale's ends, 0 here and 5K after the bar, are fixed text, so they have to be changed
    // along with the scale krediRatio() uses.
    barRow->addWidget(new QLabel(QStringLiteral("0"), ring));
    m_bar = new RatioBar(ring);
    barRow->addWidget(m_bar, 1);
    barRow->addWidget(new QLabel(QStringLiteral("5K"), ring));
    ringColumn->addLayout(barRow);
    dataLayout->addWidget(new widget::SContentPrimaryContainer(ring));

    // Per day, week and month.
    auto *figures = new QHBoxLayout;
    figures->setSpacing(16);
    // Makes one card and returns its number label, which refresh() fills. The equal stretch gives
    // the cards the same share of the row. It captures by reference, so it can be used only inside
    // this function.
    const auto figure = [&](const QString &icon, const QString &key, const QString &name) {
        auto *card = new QWidget;
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->addWidget(transparentIcon(icon, colors.primary, 28, card), 0, Qt::AlignCenter);
        QLabel *number = styledText(QString(), 20, 700, colors.onSurface, card);
        number->setObjectName(name);
        number->setAlignment(Qt::AlignCenter);
        cardColumn->addWidget(number);
        auto *caption = new QLabel(Lang::txt(key), card);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("font-size:12px;background:transparent;"));
        cardColumn->addWidget(caption);
        figures->addWidget(new widget::SContentPrimaryContainer(card), 1);
        return number;
    };
    m_daily =
        figure(QStringLiteral("today"), QStringLiteral("gunluk"), QStringLiteral("smsKrediGunluk"));
    m_weekly = figure(QStringLiteral("view_week"), QStringLiteral("haftalik"),
                      QStringLiteral("smsKrediHaftalik"));
    m_monthly = figure(QStringLiteral("calendar_month"), QStringLiteral("aylik"),
                       QStringLiteral("smsKrediAylik"));
    dataLayout->addLayout(figures);

    // The warning when the credit runs low.
    m_warning = new QWidget;
    m_warning->setObjectName(QStringLiteral("smsKrediUyari"));
    m_warning->setAttribute(Qt::WA_StyledBackground);
    auto *warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(16, 16, 16, 16);
    m_warningIcon = new QLabel(m_warning);
    m_warningIcon->setStyleSheet(QStringLiteral("background:transparent;"));
    // Keeps the icon beside the title when the text below wraps to several lines.
    warningRow->addWidget(m_warningIcon, 0, Qt::AlignTop);
    auto *warningTexts = new QVBoxLayout;
    m_warningTitle = styledText(QString(), 15, 700, colors.onSurface, m_warning);
    m_warningTitle->setObjectName(QStringLiteral("smsKrediUyariBaslik"));
    m_warningText = styledText(QString(), 13, 400, colors.onSurface, m_warning);
    m_warningText->setWordWrap(true);
    warningTexts->addWidget(m_warningTitle);
    warningTexts->addWidget(m_warningText);
    warningRow->addLayout(warningTexts, 1);
    dataLayout->addWidget(m_warning);

    // This button is part of the data view, so it is out of sight on the other faces; the error
    // card brings its own retry button.
    m_refresh = new widget::SButton(
        Lang::txt(QStringLiteral("yenile")),
        {.onTab =
             [this] {
                 // A press while a query runs waits for that one.
                 if (!m_notifier->isLoading())
                     core::fireAndForget(m_notifier->krediSorgula(), "sms credit: refresh");
             },
         .width = widget::SButton::fill,
         .height = 52,
         .iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("refresh"))}});
    m_refresh->setObjectName(QStringLiteral("smsKrediYenile"));
    dataLayout->addWidget(m_refresh);
    m_body->addWidget(m_dataView);
}

// refresh() calls this on each change while an error stands, so the same message leaves the card
// alone and its retry button is not replaced under the operator's pointer. The count is tested as
// well because the remembered message starts empty: an empty first message would otherwise match
// it and leave the card blank.
void SvSmsKalanKredi::showError(const QString &message)
{
    if (message == m_errorShown && m_errorCard->layout()->count() > 0)
        return;
    m_errorShown = message;
    // The former content has to go first, or the new error would be added below it.
    widget::clearLayout(m_errorCard->layout());
    // The button's callback only watches the notifier, so a press after it has gone does nothing.
    QPointer<SvSmsKrediNotifier> notifier(m_notifier);
    auto *retry = shell::retryButton([notifier] {
        if (!notifier)
            return;
        // face() reports an error as long as a message is set, so it is cleared before the query
        // to let the page leave the error card.
        notifier->clearError();
        core::fireAndForget(notifier->krediSorgula(), "sms credit: retry");
    });
    // The widget takes a RestResult, so the plain message is wrapped as a failed one.
    auto *error = new shell::ApiErrorWidget(core::RestResult::failure(message), retry);
    m_errorCard->layout()->addWidget(error);
}

// Brings the whole page in line with the notifier: first the faces, then the button, then the
// figures. It can be called at any time after buildUi() and keeps no state of its own beyond what
// the widgets show.
void SvSmsKalanKredi::refresh()
{
    const SvSmsKrediNotifier &state = *m_notifier;
    const Face shown = face();
    // Off the data face the header follows isLoading() and not the face, so it can already show a
    // running query while the body still has the error card.
    if (shown == Face::data)
        m_header->setCurrentWidget(m_headerData);
    else
        m_header->setCurrentWidget(state.isLoading() ? m_headerLoading : m_headerError);

    switch (shown) {
    case Face::error:
        // Reading the message without a check is allowed here, as face() returns the error face
        // only when there is one.
        showError(*state.errorMessage());
        m_body->setCurrentWidget(m_errorCard);
        break;
    case Face::loading:
        m_body->setCurrentWidget(m_loadingCard);
        break;
    case Face::data:
        m_body->setCurrentWidget(m_dataView);
        break;
    }
    // Shows as inactive what the button's callback also refuses, a new query during a running one.
    m_refresh->setActive(!state.isLoading());
    // This asks for data and not for the data face: figures held from before are kept up to date
    // behind an error card too.
    if (!state.hasData())
        return;

    const qint64 kredi = state.kredi();
    // Worked out once and used for the colour, the icon, the status text and the warning, so they
    // cannot disagree.
    const KrediLevel level = krediLevel(kredi);
    const QColor color = levelColor(level);
    m_headerKredi->setText(formattedKredi(kredi));
    m_headerStatusIcon->setPixmap(tmpl::MaterialIcon::pixmap(
        levelIcon(level), tmpl::getColors().onPrimary, 18, devicePixelRatioF()));
    m_headerStatus->setText(Lang::txt(krediDurumKey(level)));
    m_gauge->set(krediRatio(kredi), color);
    m_percent->setText(QString::number(krediPercent(kredi)) + u'%');
    // The whole sheet is replaced to take the level's colour, so the transparent background is
    // repeated; the label lies over the gauge.
    m_percent->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(color.name(QColor::HexArgb)));
    // The cast relies on buildUi() having put a RatioBar into m_bar; another kind of widget there
    // would make it invalid.
    static_cast<RatioBar *>(m_bar)->set(krediRatio(kredi), color);
    // The day and the week are shares of the credit, asked for with 30 and 4; the month shows the
    // credit itself.
    m_daily->setText(QString::number(krediPer(kredi, 30)));
    m_weekly->setText(QString::number(krediPer(kredi, 4)));
    m_monthly->setText(QString::number(kredi));

    // A low credit changes just the colours, the icon and the status text; the warning card waits
    // for the two levels below it.
    const bool warn = level == KrediLevel::critical || level == KrediLevel::empty;
    m_warning->setVisible(warn);
    if (warn) {
        const bool empty = level == KrediLevel::empty;
        // Orange for critical and the error colour for empty keep the two warnings apart, unlike
        // levelColor(), which gives both the error colour.
        const QColor tone = empty ? tmpl::getColors().error : tmpl::Template::colorOrange();
        // Set on each refresh because the tone can change between two queries. The id selector
        // keeps the border and the background off the labels inside the card.
        m_warning->setStyleSheet(
            QStringLiteral("#smsKrediUyari{background:%1;border:1px solid %2;border-radius:12px;}")
                .arg(rgba(tone, 0.1), rgba(tone, 0.4)));
        m_warningIcon->setPixmap(
            tmpl::MaterialIcon::pixmap(empty ? QStringLiteral("error") : QStringLiteral("warning"),
                                       tone, 28, devicePixelRatioF()));
        m_warningTitle->setText(
            Lang::txt(empty ? QStringLiteral("kritik_durum") : QStringLiteral("dikkat")));
        m_warningText->setText(Lang::txt(empty ? QStringLiteral("kredi_cok_dusuk_mesaj")
                                               : QStringLiteral("kredi_azaliyor_mesaj")));
    }
}

// Returned without a parent, so the page is the caller's to place or delete; its first query has
// already been started by the constructor.
QWidget *newSvSmsKalanKredi()
{
    return new SvSmsKalanKredi;
}

} // namespace sms
