/*
 * Builds the two pages of the update step: a waiting page with a spinner, and the update page with
 * its stacked cards and buttons. The helpers at the top make styled labels, cards and buttons; the
 * constructor joins the cards in one scrolled column and keeps pointers to the parts that change.
 * The run object holds the state: the buttons start it, its changed signal calls showRun(), and
 * showRun() reads the state back and sets texts and visibility. The cards must be built before
 * showRun() first runs, because it uses those pointers unchecked. Layout direction is read while
 * the widgets are built.
 */
#include "shell/update/update_screen.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"
#include "shell/signin_common.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace shell::update {

using core::Lang;

namespace {

// Used both as a QColor for icons and labels and, through name(), as "#2563eb" inside style
// sheets, so one constant keeps the two in step.
const QColor kBlue(0x25, 0x63, 0xEB);

// The screen's spinners: a short blue arc over a faint ring.
widget::BusySpinner::Look spinnerLook(int size)
{
    // The division is whole-number, so 26 / 9 gives 2 and 16 / 9 gives 1, which the floor lifts to
    // 2. Both spinner sizes used here thus draw a 2 px line; a 27 px spinner would be the first to
    // get 3.
    return widget::BusySpinner::Look{std::max(2, size / 9), kBlue, 100, true};
}
const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kRed(0xDC, 0x26, 0x26);
const QColor kText(0x11, 0x18, 0x27);
const QColor kMuted(0x6B, 0x72, 0x80);
// Kept as text because the style sheets take it directly; the UpdateScreen constructor turns it
// into a QColor for the palettes.
const QString kBackground = QStringLiteral("#F4F6FB");

// Layouts mirror themselves in a right-to-left language, but arrows, hand-placed widgets and the
// changelog's HTML do not. Those places ask here, once, when they are built.
bool rightToLeft()
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

QLabel *textLine(const QString &text, int pixelSize, int weight, const QColor &colour,
                 QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps QLabel from guessing the format: a "<b>" in an error message or a
    // translation shows as typed instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The arg() calls fill the lowest marker left, so their order must stay size, weight, colour.
    // The transparent background lets the card or button behind the label show through.
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2; color: %3;"
                                        " background: transparent;")
                             .arg(pixelSize)
                             .arg(weight)
                             .arg(colour.name()));
    return label;
}

// The pixmap is drawn once, for the pixel ratio the label reports at this moment, and the label is
// fixed to the icon's size so that a layout cannot stretch it.
QLabel *iconLabel(const QString &name, const QColor &colour, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size, size);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, colour, size, label->devicePixelRatioF()));
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

//! A white rounded card with a thin border and a faint shadow; its content goes in the column.
QVBoxLayout *card(QWidget *&frame, const QString &name, QWidget *parent, int margin = 24)
{
    // Callers get two things back: the column to fill, and through `frame` the widget to add to
    // the page. `frame` is a reference so that progressCard() can have its member set directly.
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    // The rule names the object because QLabel is a QFrame too: a bare "QFrame" rule would give
    // the labels inside the card a border and rounded corners as well. Each card therefore needs
    // its own object name.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #E5E7EB;"
                                      " border-radius: 16px; }")
                           .arg(name));
    useLightCardPalette(box);
    auto *shadow = new QGraphicsDropShadowEffect(box);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 18));
    // The widget takes ownership of the effect, so nothing here has to delete it.
    box->setGraphicsEffect(shadow);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(12);
    frame = box;
    return column;
}

//! The word "new" as a badge shows it: in capitals, Turkish rules for Turkish and Azerbaijani.
QString capitals(const QString &text)
{
    // QString::toUpper() ignores the language: it turns "yeni" into "YENI" with a dotless I, where
    // Turkish and Azerbaijani need "YENİ".
    const QString language = core::AppContext::instance().appLangCode;
    if (language == QLatin1String("tr") || language == QLatin1String("az"))
        return core::TurkishText::toUpper(text);
    return text.toUpper();
}

QPushButton *primaryButton(const QString &text, const QString &icon, const QString &name,
                           QWidget *parent)
{
    // Icon and label in a row of their own: the button's own icon placement goes wrong in
    // right-to-left layouts under a style sheet.
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    // The visible text sits in a child label and the button's own text stays empty, so a screen
    // reader needs the name set here.
    button->setAccessibleName(text);
    button->setFixedHeight(52);
    button->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    // This stretch and the one after the label share the spare width, which keeps icon and text
    // together in the middle of the button.
    row->addStretch(1);
    QLabel *glyph = iconLabel(icon, Qt::white, 20, button);
    // Mouse events pass through the icon, and through the label below, to the button. Clicks,
    // hover colour and cursor then work over the whole surface.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);
    QLabel *label = textLine(text, 15, 600, Qt::white, button);
    // Gives the label a name derived from the button's, such as "updateButtonText", so that it can
    // be found apart from the button.
    label->setObjectName(name + QStringLiteral("Text"));
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    row->addStretch(1);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 12px; font-size: 15px; font-weight: 600; }"
                       " QPushButton:hover { background: #1D4ED8; }"
                       " QPushButton:disabled { background: #93B4F5; }")
            .arg(kBlue.name()));
    return button;
}

// This button has no icon, so it uses its own text and needs neither the inner row nor a separate
// accessible name.
QPushButton *secondaryButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: #374151;"
                                         " border: 1px solid #D1D5DB; border-radius: 12px;"
                                         " font-size: 14px; font-weight: 500; }"
                                         " QPushButton:hover { background: #F3F4F6; }"));
    return button;
}

//! The changelog as rich text: 13 px, line height 1.6, grey, no outer margins, list items
//! 4 px apart. Links go through the launcher, which opens web addresses only.
QLabel *changelogText(const QString &html, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("changelogText"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // With this off, QLabel emits linkActivated instead of opening the link itself, which is what
    // lets the handler below decide.
    label->setOpenExternalLinks(false);
    // Makes the links clickable and the text selectable by mouse, and lets the keyboard reach the
    // links.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { widget::UrlLauncher::open(QUrl(link)); });
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    // The pieces are joined with + and not with arg(), so a "%1" or "100%2" inside the changelog
    // stays as written. The direction is set on the div because the HTML has to state it for
    // itself.
    label->setText(QStringLiteral("<html><head><style>"
                                  "body, p, ul, ol { margin: 0; padding: 0; }"
                                  "li { margin-bottom: 4px; }"
                                  "</style></head><body><div dir=\"") +
                   (rightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr")) +
                   QStringLiteral("\" style=\"font-size: 13px; line-height: 160%;"
                                  " color: #4B5563;\">") +
                   html + QStringLiteral("</div></body></html>"));
    return label;
}

} // namespace

UpdateLoadingView::UpdateLoadingView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("updateLoading"));
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set; without it the rule on the next line would have no effect.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#updateLoading { background: %1; }").arg(kBackground));
    auto *column = new QVBoxLayout(this);
    // Equal stretches above the tile and below the text keep the pair in the vertical middle at
    // any window height.
    column->addStretch(1);
    auto *tile = new QFrame(this);
    tile->setObjectName(QStringLiteral("loadingTile"));
    tile->setFixedSize(56, 56);
    tile->setStyleSheet(
        QStringLiteral("QFrame#loadingTile { background: white; border-radius: 14px;"
                       " border: 1px solid #E5E7EB; }"));
    auto *inTile = new QVBoxLayout(tile);
    inTile->setContentsMargins(0, 0, 0, 0);
    inTile->addWidget(new widget::BusySpinner(26, spinnerLook(26), tile), 0, Qt::AlignCenter);
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    QLabel *text =
        textLine(Lang::txt(QStringLiteral("uc_kontrol_ediliyor")), 14, 500, kMuted, this);
    text->setObjectName(QStringLiteral("loadingText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
}

UpdateScreen::UpdateScreen(UpdateManifest manifest, QString panelName, double appVersion,
                           std::shared_ptr<UpdatePlatform> platform, UpdateTimeouts timeouts,
                           QWidget *parent)
    : QWidget(parent)
    , m_manifest(std::move(manifest))
    , m_run(new UpdateRun(m_manifest, panelName, std::move(platform), timeouts, this))
{
    // The run is created from m_manifest, not from the parameter, which has already been moved
    // from. This relies on m_manifest being declared before m_run in the class, since members are
    // initialised in that order. The run is a child of the screen and is deleted with it.
    setObjectName(QStringLiteral("updateScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#updateScreen { background: %1; }").arg(kBackground));
    QVBoxLayout *column = centredScrollColumn(this, 520, false);
    column->setSpacing(16);
    // The scrolled body carries the page's light background itself: a see-through body shows
    // whatever the window's palette holds behind it (black in a grab, dark in the dark theme).
    if (auto *scroll = findChild<QScrollArea *>()) {
        scroll->setFrameShape(QFrame::NoFrame);
        // The viewport and the widget inside it each paint their own background, so both get the
        // colour and both must have auto-fill on for the palette to show.
        for (QWidget *surface : {static_cast<QWidget *>(scroll->viewport()), scroll->widget()}) {
            QPalette palette = surface->palette();
            palette.setColor(QPalette::Window, QColor(kBackground));
            surface->setPalette(palette);
            surface->setAutoFillBackground(true);
        }
    }
    // The order of these calls is the order on the page, from top to bottom. A description of
    // nothing but spaces or line breaks counts as empty, and the changelog card is then not
    // created at all.
    column->addWidget(headerCard(panelName, appVersion));
    if (!m_manifest.description.trimmed().isEmpty())
        column->addWidget(changelogCard());
    column->addWidget(progressCard());
    column->addWidget(platformCard());
    column->addWidget(actions());
    // Connected after the cards exist, since a change signal arriving earlier would reach null
    // pointers in showRun().
    connect(m_run, &UpdateRun::changed, this, &UpdateScreen::showRun);
    // Brings the page into line with the run's present state. Without this call the update button,
    // the retry button, the error row and the running note would all show at once until the first
    // change.
    showRun();
}

QWidget *UpdateScreen::headerCard(const QString &panelName, double appVersion)
{
    QWidget *frame = nullptr;
    QVBoxLayout *column = card(frame, QStringLiteral("headerCard"), this);
    column->setSpacing(10);

    // The rocket in its tile, the "new" badge over the tile's upper corner.
    auto *emblem = new QWidget(frame);
    // Holds the tile and badge at fixed positions, without a layout, because they overlap. The 64
    // px tile at x = 16 leaves 16 px on either side of the 96 px box.
    emblem->setFixedSize(96, 76);
    auto *tile = new QLabel(emblem);
    tile->setGeometry(16, 10, 64, 64);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("rocket_launch"), Qt::white, 34,
                                               tile->devicePixelRatioF()));
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 18px;").arg(kBlue.name()));
    auto *badge = new QLabel(capitals(Lang::txt(QStringLiteral("uc_yeni"))), emblem);
    badge->setObjectName(QStringLiteral("newBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; color: white; border: 2px solid white;"
                                        " border-radius: 10px; font-size: 10px; font-weight: 700;"
                                        " padding: 1px 7px;")
                             .arg(kGreen.name()));
    // The width is read on the next line, so the badge must take its final size first, after its
    // text, font and padding are set.
    badge->adjustSize();
    // Layout mirroring does not reach widgets placed by hand, so the side is picked here. A 40 px
    // badge goes to x = 96 - 40 - 4 = 52 from left to right, and to x = 4 from right to left.
    const int badgeX = rightToLeft() ? 4 : emblem->width() - badge->width() - 4;
    // A long translation can make the badge wider than the emblem: at 100 px the sum above gives
    // -8, and the clamp starts it at 0 so that its beginning is not cut off.
    badge->move(std::max(0, badgeX), 0);
    badge->raise();
    column->addWidget(emblem, 0, Qt::AlignHCenter);

    QLabel *title =
        textLine(Lang::txt(QStringLiteral("uc_guncelleme_mevcut")), 22, 700, kText, frame);
    title->setObjectName(QStringLiteral("updateTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *subtitle = textLine(fillOnce(Lang::txt(QStringLiteral("uc_yeni_surum")), panelName), 14,
                                400, kMuted, frame);
    subtitle->setObjectName(QStringLiteral("updateSubtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitle);
    column->addSpacing(6);

    auto *strip = new QFrame(frame);
    strip->setObjectName(QStringLiteral("versionStrip"));
    strip->setStyleSheet(QStringLiteral("QFrame#versionStrip { background: #F3F6FD;"
                                        " border: 1px solid #E3E9F7; border-radius: 12px; }"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(20, 12, 20, 12);
    // Builds one caption-over-number pair. Both pairs are added with stretch 1, so they get equal
    // shares of the width and the arrow stays between them.
    const auto versionColumn = [strip](const QString &label, const QString &version,
                                       const QColor &colour, const QString &name) {
        auto *box = new QWidget(strip);
        auto *lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        QLabel *caption = textLine(label, 12, 500, kMuted, box);
        caption->setAlignment(Qt::AlignCenter);
        QLabel *value = textLine(version, 18, 700, colour, box);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignCenter);
        lines->addWidget(caption);
        lines->addWidget(value);
        return box;
    };
    row->addWidget(versionColumn(Lang::txt(QStringLiteral("uc_mevcut")),
                                 QStringLiteral("v") + versionText(appVersion), kText,
                                 QStringLiteral("currentVersion")),
                   1);
    // The row is mirrored in right-to-left layouts, with the running version on the right, so the
    // arrow has to point left to lead from the old version to the new one.
    row->addWidget(
        iconLabel(rightToLeft() ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"),
                  kBlue, 22, strip),
        0, Qt::AlignCenter);
    row->addWidget(versionColumn(Lang::txt(QStringLiteral("uc_yeni")),
                                 QStringLiteral("v") + m_manifest.version, kBlue,
                                 QStringLiteral("newVersion")),
                   1);
    column->addWidget(strip);
    return frame;
}

QWidget *UpdateScreen::changelogCard()
{
    QWidget *frame = nullptr;
    QVBoxLayout *column = card(frame, QStringLiteral("changelogCard"), this);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(iconLabel(QStringLiteral("list"), kBlue, 20, frame));
    // The stretch gives the heading all the width beside the icon, so long translations wrap there
    // instead of squeezing the icon.
    heading->addWidget(
        textLine(Lang::txt(QStringLiteral("uc_bu_surumdeki_yenilikler")), 15, 600, kText, frame),
        1);
    column->addLayout(heading);
    auto *divider = new QFrame(frame);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E5E7EB; border: none;"));
    column->addWidget(divider);
    column->addWidget(changelogText(m_manifest.description, frame));
    return frame;
}

QWidget *UpdateScreen::progressCard()
{
    // Fills m_progressCard through the reference parameter, so the parts below can already use it
    // as their parent.
    QVBoxLayout *column = card(m_progressCard, QStringLiteral("progressCard"), this, 20);
    // The running row and the error row share this card. They are separate widgets, not bare
    // layouts, so that showRun() can hide either one whole, and the column then closes the gap.
    m_runningRow = new QWidget(m_progressCard);
    auto *running = new QVBoxLayout(m_runningRow);
    running->setContentsMargins(0, 0, 0, 0);
    running->setSpacing(10);
    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    line->addWidget(new widget::BusySpinner(16, spinnerLook(16), m_runningRow));
    // Status, percentage and error texts start empty; showRun() fills them when their row is about
    // to be seen.
    m_status = textLine(QString(), 14, 500, kText, m_runningRow);
    m_status->setObjectName(QStringLiteral("statusText"));
    line->addWidget(m_status, 1);
    m_percent = textLine(QString(), 14, 700, kBlue, m_runningRow);
    m_percent->setObjectName(QStringLiteral("percentText"));
    // Without wrapping, the number keeps its full width, and the status text beside it is the one
    // to break into lines.
    m_percent->setWordWrap(false);
    line->addWidget(m_percent);
    running->addLayout(line);
    m_bar = new QProgressBar(m_runningRow);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setFixedHeight(6);
    // The percentage has its own label, and the bar is too thin at 6 px to carry text.
    m_bar->setTextVisible(false);
    m_bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #E5E7EB; border: none;"
                       " border-radius: 3px; }"
                       " QProgressBar::chunk { background: %1; border-radius: 3px; }")
            .arg(kBlue.name()));
    running->addWidget(m_bar);
    column->addWidget(m_runningRow);

    m_errorRow = new QWidget(m_progressCard);
    auto *error = new QVBoxLayout(m_errorRow);
    error->setContentsMargins(0, 0, 0, 0);
    error->setSpacing(6);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    titleLine->addWidget(iconLabel(QStringLiteral("error_outline"), kRed, 22, m_errorRow), 0,
                         Qt::AlignTop);
    m_errorTitle = textLine(QString(), 15, 600, kRed, m_errorRow);
    m_errorTitle->setObjectName(QStringLiteral("errorTitle"));
    titleLine->addWidget(m_errorTitle, 1);
    error->addLayout(titleLine);
    m_errorDetail = textLine(QString(), 13, 400, kRed, m_errorRow);
    m_errorDetail->setObjectName(QStringLiteral("errorDetail"));
    error->addWidget(m_errorDetail);
    column->addWidget(m_errorRow);
    return m_progressCard;
}

// Fixed information that does not depend on the run, so no pointer to it is kept and showRun()
// leaves it alone.
QWidget *UpdateScreen::platformCard()
{
    QWidget *frame = nullptr;
    QVBoxLayout *column = card(frame, QStringLiteral("platformCard"), this, 18);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    QLabel *emoji = textLine(QStringLiteral("🪟"), 22, 400, kText, frame);
    emoji->setWordWrap(false);
    row->addWidget(emoji, 0, Qt::AlignTop);
    row->addWidget(textLine(Lang::txt(QStringLiteral("uc_desktop_bilgi")), 13, 400, kMuted, frame),
                   1);
    column->addLayout(row);
    return frame;
}

QWidget *UpdateScreen::actions()
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(10);
    // All the buttons and the note are created here together; showRun() decides which of them are
    // visible. Update and retry are built alike and call the same start().
    m_updateButton = primaryButton(Lang::txt(QStringLiteral("uc_guncelle")),
                                   QStringLiteral("download"), QStringLiteral("updateButton"), box);
    m_retryButton = primaryButton(Lang::txt(QStringLiteral("uc_tekrar_dene")),
                                  QStringLiteral("refresh"), QStringLiteral("retryButton"), box);
    m_laterButton = secondaryButton(Lang::txt(QStringLiteral("uc_daha_sonra")),
                                    QStringLiteral("laterButton"), box);
    column->addWidget(m_updateButton);
    column->addWidget(m_retryButton);
    column->addWidget(m_laterButton);

    m_runningNote = new QWidget(box);
    m_runningNote->setObjectName(QStringLiteral("runningNote"));
    auto *note = new QHBoxLayout(m_runningNote);
    note->setContentsMargins(4, 4, 4, 4);
    note->setSpacing(8);
    note->addWidget(iconLabel(QStringLiteral("info_outline"), kMuted, 18, m_runningNote), 0,
                    Qt::AlignTop);
    note->addWidget(
        textLine(Lang::txt(QStringLiteral("uc_kapatmayin")), 13, 400, kMuted, m_runningNote), 1);
    column->addWidget(m_runningNote);

    // A tap starts the run at once; the buttons go with the state change, so a second tap on
    // the same button cannot start another run.
    connect(m_updateButton, &QPushButton::clicked, m_run, &UpdateRun::start);
    connect(m_retryButton, &QPushButton::clicked, m_run, &UpdateRun::start);
    // The button is hidden during a run, but a click can still be delivered by other means, such
    // as code calling click(). The check keeps postponed() from being sent while the update is at
    // work.
    connect(m_laterButton, &QPushButton::clicked, this, [this] {
        if (m_run->state() != UpdateRun::State::running)
            emit postponed();
    });
    return box;
}

// Works out the whole display from the run's current state and not from what was shown before, so
// it can be called at any time and repeated without harm.
void UpdateScreen::showRun()
{
    const UpdateRun::State state = m_run->state();
    const bool running = state == UpdateRun::State::running;
    const bool failed = state == UpdateRun::State::error;
    // While idle the card is hidden as a whole, so no empty white box stands between the changelog
    // and the buttons.
    m_progressCard->setVisible(state != UpdateRun::State::idle);
    m_runningRow->setVisible(running);
    m_errorRow->setVisible(failed);
    if (running) {
        m_status->setText(m_run->status());
        const double progress = m_run->progress();
        // Progress is a fraction. At 0.426 the label reads "%43" while the bar is set to 426 of
        // 1000; the finer scale lets the bar move between whole percents.
        m_percent->setText(QStringLiteral("%") + QString::number(std::lround(progress * 100)));
        if (progress <= 0) {
            // An equal minimum and maximum make QProgressBar show its busy animation, used until
            // there is real progress to display.
            m_bar->setRange(0, 0);
        } else {
            // The range is set again on each update because it may still be 0 to 0, and a value
            // has no meaning in that mode.
            m_bar->setRange(0, 1000);
            m_bar->setValue(int(std::lround(progress * 1000)));
        }
    }
    if (failed) {
        m_errorTitle->setText(m_run->errorTitle());
        m_errorDetail->setText(m_run->errorDetail());
        // An empty detail label would still take up a line and the spacing above it, so it is
        // hidden when there is nothing to say.
        m_errorDetail->setVisible(!m_run->errorDetail().isEmpty());
    }
    // Update belongs to the idle state and retry to the failed one, so the two do not appear
    // together. The later button is there whenever no run is active, and the note not to close the
    // program takes its place during one.
    m_updateButton->setVisible(state == UpdateRun::State::idle);
    m_retryButton->setVisible(failed);
    m_laterButton->setVisible(!running);
    m_runningNote->setVisible(running);
}

} // namespace shell::update
