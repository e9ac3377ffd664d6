/*
 * Shows the turnstiles held by a TurnikeNotifier as cards, in two variants: one for technical
 * service with add, edit and delete, and one for customer settings with statistics and a settings
 * page per turnstile. TurnikeListPage owns the notifier and starts the first load;
 * TurnikeListContent listens to its change signal, and rebuild() derives the visible panels,
 * figures and cards from the notifier's current state. Cards only emit requests with their record,
 * and the content answers by opening a page, the delete dialog or the web panel. When the add page
 * or the customer settings page closes, the content has the notifier load the list again.
 */
#include "module/geciskontrol/view/setting/turnikeler_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/model/turnike_payloads.h"
#include "module/geciskontrol/model/web_panel.h"
#include "module/geciskontrol/notifier/turnike_notifier.h"
#include "module/geciskontrol/view/setting/turnike_ayarlari_page.h"
#include "module/geciskontrol/view/setting/turnike_form_pages.h"
#include "module/geciskontrol/view/setting/turnike_silme_dialog.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace geciskontrol {

using core::Lang;

namespace {

constexpr int tlContentWidth = 1200;
// The gap between cards of the customer variant only; the technical variant sets its own, wider
// gap of 12.
constexpr int tlCardGap = 8;

QColor tlGreen()
{
    return QColor(0x2e, 0x7d, 0x32);
}

QColor tlBlue()
{
    return QColor(0x19, 0x76, 0xd2);
}

// The text form of a record value: texts as they are, numbers as written, none as empty.
QString tlText(const QJsonValue &value)
{
    // A key the record lacks arrives as undefined and ends as an empty string, just like null. The
    // card uses that to drop lines: with "modelCode" null or absent, no model line is built.
    if (value.isString())
        return value.toString();
    if (value.isUndefined() || value.isNull())
        return QString();
    return storedNumberText(value);
}

// A stored text (a name, a token, a code) keeps its own direction at the start of the line.
QLabel *tlOwnDirection(QLabel *label)
{
    // Reads the direction from the label's current text, so the text has to be set before the call
    // and a later setText() would not update it. Word wrap is left to the caller.
    label->setLayoutDirection(label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

// A control the user cannot use on this turnstile: disabled and drawn faded.
void tlFade(QWidget *control)
{
    // Disabling stops the clicks, the effect makes it visible. The control takes ownership of the
    // effect, and nothing here undoes the fading: a card whose state changes has to be built anew.
    control->setEnabled(false);
    auto *effect = new QGraphicsOpacityEffect(control);
    effect->setOpacity(0.35);
    control->setGraphicsEffect(effect);
}

// The overview's thin bar during a reload; keeps its room when hidden so nothing jumps.
QProgressBar *tlBusyBar(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("turnikeProgress"));
    // An equal minimum and maximum of 0 turns the bar into Qt's busy indicator, which moves
    // without a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    bar->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                      "QProgressBar::chunk{background:%1;}")
                           .arg(tmpl::getColors().primary.name()));
    // sizePolicy() returns a copy, so the changed policy has to be set back on the bar to have an
    // effect.
    QSizePolicy keep = bar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(keep);
    return bar;
}

// The page's panels line up with its cards.
widget::SContentPrimaryContainer::Options tlPanelOptions()
{
    widget::SContentPrimaryContainer::Options options;
    options.margin = QMargins();
    return options;
}

// Returns the branches as they are at this moment, or an empty list when there is no branch state.
// A notifier built from the result does not follow later changes through this function.
QList<core::ServerRecord> tlBranches()
{
    if (widget::BranchNotifier *state = branch::branchNotifier())
        return state->tesisler();
    return {};
}

} // namespace

// ---- page factories -----------------------------------------------------------------------------

TurnikePageFactories TurnikePageFactories::defaults()
{
    // Each call of a factory creates a new page without a parent; the content passes it on to
    // openExtrenalPage() straight away.
    return {
        .ekleme = [] { return createTurnikeEklemePage(); },
        .duzenleme = [](const QJsonObject &record) { return createTurnikeDuzenlemePage(record); },
        .ayarlar = [](const QJsonObject &record) { return createTurnikeAyarlari(record); },
    };
}

// One shared set for the whole process, filled with the defaults on first use. It is returned by
// mutable reference, so a replaced factory applies to every later opening, and an emptied one
// makes the matching opener return without doing anything.
TurnikePageFactories &TurnikePageFactories::current()
{
    static TurnikePageFactories factories = defaults();
    return factories;
}

// ---- card ---------------------------------------------------------------------------------------

TurnikeCard::TurnikeCard(const QJsonObject &record, const QString &branchName,
                         TurnikeListVariant variant, bool canChange, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_removed(getBoolValue(record.value(QLatin1String("remove"))))
{
    setObjectName(QStringLiteral("turnikeCard"));
    // A vertical policy of Maximum keeps the card from growing beyond its size hint, so spare
    // height in the list goes to the stretch below the cards.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // One colour carries the state through the badge icon and the name: the error colour for a
    // turnstile marked as removed, the primary colour otherwise.
    const QColor status = m_removed ? colors.error : colors.primary;
    const QColor badgeFill =
        m_removed ? widget::style::withOpacity(colors.error, 0.1)
                  : widget::style::withOpacity(colors.primaryContainerOrPrimary(), 0.3);
    const QColor faded = widget::style::withOpacity(colors.onSurface, 0.7);
    const bool technical = variant == TurnikeListVariant::teknikServis;

    auto *grid = new widget::ResponsiveGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setGutters(12, 10);

    // Information: badge, then the lines.
    auto *info = new QWidget(this);
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->setSpacing(14);
    auto *badge = widget::iconLabel(QStringLiteral("security"), status, 30, info);
    badge->setObjectName(QStringLiteral("turnikeBadge"));
    badge->setFixedSize(60, 60);
    // The radius is half of the fixed 60 by 60 size, which makes the badge a circle; change both
    // together.
    badge->setStyleSheet(
        QStringLiteral("background:%1;border-radius:30px;").arg(widget::cssColor(badgeFill)));
    infoRow->addWidget(badge, 0, Qt::AlignTop);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    // Only the test trims the name: blanks alone count as no name and give the translated
    // fallback, other names are shown as stored.
    QString name = tlText(record.value(QLatin1String("name")));
    if (name.trimmed().isEmpty())
        name = Lang::txt(QStringLiteral("bilinmeyen_turnike"));
    m_name = tlOwnDirection(widget::textLabel(name, 17, true, status, info));
    m_name->setObjectName(QStringLiteral("turnikeName"));
    m_name->setWordWrap(true);
    nameRow->addWidget(m_name);
    if (m_removed) {
        m_removedTag = new QLabel(Lang::txt(QStringLiteral("silindi")), info);
        m_removedTag->setObjectName(QStringLiteral("turnikeRemovedTag"));
        QFont font = m_removedTag->font();
        font.setPointSize(10);
        font.setBold(true);
        m_removedTag->setFont(font);
        m_removedTag->setStyleSheet(
            QStringLiteral("color:%1;background:%2;border-radius:4px;padding:2px 8px;")
                .arg(widget::cssColor(colors.error),
                     widget::cssColor(widget::style::withOpacity(colors.error, 0.12))));
        nameRow->addWidget(m_removedTag, 0, Qt::AlignVCenter);
    }
    // The name has no stretch of its own, so this one takes the rest of the row and keeps the
    // removed tag right behind the name instead of at the far edge.
    nameRow->addStretch(1);
    lines->addLayout(nameRow);

    m_branch = widget::textLabel(branchName, 14, false, faded, info);
    m_branch->setObjectName(QStringLiteral("turnikeBranch"));
    m_branch->setAlignment(widget::lineStart());
    m_branch->setWordWrap(true);
    lines->addWidget(m_branch);

    // Unlike the code, model and connection lines below, the two token lines are built even for an
    // empty value, so a missing token shows as a caption with nothing after it.
    if (technical) {
        lines->addSpacing(4);
        m_publicToken = tokenLine(lines, QStringLiteral("public_token"),
                                  tlText(record.value(QLatin1String("publicToken"))),
                                  QStringLiteral("turnikePublicToken"));
        // The column already puts its spacing of 4 between two lines, so 10 - 4 = 6 is added here
        // and the gap between the token lines comes to 10.
        lines->addSpacing(10 - lines->spacing());
        m_token =
            tokenLine(lines, QStringLiteral("token"), tlText(record.value(QLatin1String("token"))),
                      QStringLiteral("turnikeToken"));
    }
    const QString code = tlText(record.value(QLatin1String("code")));
    if (!code.isEmpty())
        m_code = detailLine(lines, QStringLiteral("qr_code"), QStringLiteral("kod"), code,
                            QStringLiteral("turnikeCode"));
    const QString model = tlText(record.value(QLatin1String("modelCode")));
    if (!model.isEmpty())
        m_model = detailLine(lines, QStringLiteral("devices"), QStringLiteral("model"), model,
                             QStringLiteral("turnikeModel"));
    const QString connection = tlText(record.value(QLatin1String("connectionType")));
    if (!connection.isEmpty())
        m_connection = detailLine(lines, QStringLiteral("wifi"), QStringLiteral("baglanti"),
                                  connection, QStringLiteral("turnikeConnection"));
    lines->addStretch(1);
    infoRow->addLayout(lines, 1);
    // The spans count in twelfths. On small windows the information takes 12 and the actions 12,
    // which makes two rows; from medium windows on, 10 + 2 = 12 puts them side by side.
    // arrangeActions() depends on this switch happening at md.
    grid->addWidget(info, widget::GridSpan{.xs = 12, .md = 10});

    // Actions, at the end of the line.
    m_actions = new QWidget(this);
    m_actions->setObjectName(QStringLiteral("turnikeActions"));
    m_actionsLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_actions);
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_actionsLayout->setSpacing(8);
    QPointer<TurnikeCard> self = this;
    // In the customer variant the edit button is there whatever canChange says; in the technical
    // variant both buttons need that right.
    if (!technical || canChange) {
        const widget::CardActions actions = widget::cardActionButtons(
            m_actions,
            [self] {
                if (self)
                    emit self->editRequested(self->m_record);
            },
            [self] {
                if (self)
                    emit self->deleteRequested(self->m_record);
            });
        actions.edit->setObjectName(QStringLiteral("turnikeEdit"));
        actions.edit->setToolTip(Lang::txt(QStringLiteral("duzenle")));
        m_edit = actions.edit;
        if (technical) {
            actions.remove->setObjectName(QStringLiteral("turnikeDelete"));
            actions.remove->setToolTip(Lang::txt(QStringLiteral("sil")));
            m_delete = actions.remove;
        } else {
            // The helper hands out both buttons, but the customer variant offers no deletion. The
            // button is destroyed here, before arrangeActions() collects the buttons, and m_delete
            // is not set.
            delete actions.remove;
        }
        // A removed turnstile keeps its buttons in place, faded and without effect, so its card
        // has the same layout as the others.
        if (m_removed) {
            tlFade(m_edit);
            if (m_delete)
                tlFade(m_delete);
        }
    }
    // This button does not depend on canChange or on the removed state: a technical user without
    // the right to edit still gets it when the record has a public token.
    if (technical && !tlText(record.value(QLatin1String("publicToken"))).isEmpty()) {
        m_webPanel = widget::flatButton(Lang::txt(QStringLiteral("web_panel")),
                                        widget::style::withOpacity(colors.primary, 0.1),
                                        colors.primary, m_actions, QStringLiteral("open_in_new"));
        m_webPanel->setObjectName(QStringLiteral("turnikeWebPanel"));
        connect(m_webPanel, &QPushButton::clicked, this, [self] {
            if (self)
                emit self->webPanelRequested(self->m_record);
        });
    }
    // Has to follow the creation of all buttons, because the row for edit and delete is put
    // together once, from the buttons that exist at the first call.
    arrangeActions();
    grid->addWidget(m_actions, widget::GridSpan{.xs = 12, .md = 2});
    // Hides the column when there is nothing in it, for example in the technical variant without
    // the right to change and without a public token.
    m_actions->setVisible(m_edit || m_webPanel);
}

// Adds a row with a caption and a separate, selectable value label, and returns the value label,
// whose text is the bare token. The labels start as children of the card and move to the
// information widget when the column joins that widget's layout.
QLabel *TurnikeCard::tokenLine(QVBoxLayout *column, const QString &labelKey, const QString &value,
                               const QString &objectName)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    auto *caption = widget::textLabel(Lang::txt(labelKey) + QStringLiteral(":"), 13, true,
                                      widget::style::withOpacity(colors.onSurface, 0.75), this);
    row->addWidget(caption);
    auto *text = tlOwnDirection(widget::textLabel(value, 13, false, colors.onSurface, this));
    text->setObjectName(objectName);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setCursor(Qt::IBeamCursor);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addLayout(row);
    return text;
}

// Adds a row with an icon and a single label that holds caption and value together, so the
// returned label's text reads like "<caption>: <value>". That differs from tokenLine(), which
// returns the value alone.
QLabel *TurnikeCard::detailLine(QVBoxLayout *column, const QString &icon, const QString &labelKey,
                                const QString &value, const QString &objectName)
{
    const QColor color = widget::style::withOpacity(tmpl::getColors().onSurface, 0.75);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(icon, color, 16, this));
    auto *text = widget::textLabel(Lang::txt(labelKey) + QStringLiteral(": ") + value, 13, false,
                                   color, this);
    text->setObjectName(objectName);
    text->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addLayout(row);
    return text;
}

void TurnikeCard::arrangeActions()
{
    // One row at the end of the line under the information; stacked in a narrow column beside it.
    QWidget *iconsRow = m_actions->findChild<QWidget *>(QStringLiteral("turnikeIconButtons"));
    if (!iconsRow && m_edit) {
        iconsRow = new QWidget(m_actions);
        iconsRow->setObjectName(QStringLiteral("turnikeIconButtons"));
        auto *row = new QHBoxLayout(iconsRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        // Adding the buttons to this layout also makes them children of the row, so from here on
        // they move with it.
        row->addWidget(m_edit);
        if (m_delete)
            row->addWidget(m_delete);
    }
    // The grid gives the actions the whole width below the information on small windows and a
    // narrow column beside it from medium ones up, by the window's width class; deciding by that
    // class (not by a measured width) keeps the card's height right from its first layout.
    const QWidget *host = window();
    const bool stacked = widget::widthClassOf(host ? host->width() : 0) >= widget::WidthClass::md;
    const QBoxLayout::Direction direction =
        stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // The layout starts out empty and left to right, so the direction alone would make the first
    // call stop here; the count lets it through. Later calls return unless the direction changes,
    // which spares a new layout pass on each resize.
    if (m_actionsLayout->count() > 0 && m_actionsLayout->direction() == direction)
        return;
    // takeAt() hands over the layout item, and deleting it does not delete the widget it stands
    // for. The buttons therefore survive and are added again below in the new arrangement.
    while (QLayoutItem *item = m_actionsLayout->takeAt(0))
        delete item;
    m_actionsLayout->setDirection(direction);
    // Qt mirrors AlignRight in a right-to-left layout, so this means the end of the line in both
    // directions.
    const Qt::Alignment end = Qt::AlignRight | Qt::AlignVCenter;
    // In a row, the leading stretch pushes the buttons to the end, so they are added without an
    // alignment; in a column each gets the end alignment and the stretch follows below.
    if (!stacked)
        m_actionsLayout->addStretch(1);
    if (iconsRow)
        m_actionsLayout->addWidget(iconsRow, 0, stacked ? end : Qt::Alignment());
    if (m_webPanel)
        m_actionsLayout->addWidget(m_webPanel, 0, stacked ? end : Qt::Alignment());
    if (stacked)
        m_actionsLayout->addStretch(1);
    // The grid and the list above cache the heights: both must hear the card changed shape.
    m_actions->updateGeometry();
    updateGeometry();
}

// A resize of the card is the cue to look at the window's width class again; most calls end at the
// early return of arrangeActions().
void TurnikeCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeActions();
}

void TurnikeCard::paintEvent(QPaintEvent *)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(card, colors.surface);
    painter.setPen(QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.25), 1));
    painter.drawPath(card);
}

// ---- content ------------------------------------------------------------------------------------

TurnikeListContent::TurnikeListContent(TurnikeNotifier *notifier, TurnikeListVariant variant,
                                       QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_variant(variant)
{
    const bool technical = variant == TurnikeListVariant::teknikServis;
    setObjectName(technical ? QStringLiteral("turnikelerContent")
                            : QStringLiteral("musteriAyarlariGecisKontrolContent"));
    // Remembers the rights the first cards are built with. rebuild() reads them again and compares
    // against these two values to notice a change.
    m_isAdmin = core::AccountService::isAdmin();
    // yetkiHatasi() reports an error when the right is missing, hence the negation: no error means
    // the user may change turnstiles.
    m_canChange = !core::AccountService::yetkiHatasi(QString(kModuleName),
                                                     QString(perm::turnikeAyarGuncelle));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_loading = widget::loadingPanel(Lang::txt(QStringLiteral("turnikeler_yukleniyor")), this);
    m_loading->setObjectName(QStringLiteral("turnikeLoading"));
    root->addWidget(m_loading, 1);

    // A sibling of the loading panel, holding everything else. rebuild() shows exactly one of the
    // two.
    m_shown = new QWidget(this);
    m_shown->setObjectName(QStringLiteral("turnikeShown"));
    auto *shown = new QVBoxLayout(m_shown);
    shown->setContentsMargins(0, 0, 0, 0);
    shown->setSpacing(0);
    root->addWidget(m_shown, 1);

    if (technical) {
        // The notice and the add button stay above the scrolling cards.
        auto *top = new QWidget(m_shown);
        auto *topRow = new QHBoxLayout(top);
        topRow->setContentsMargins(16, 16, 16, 8);
        auto *topBox = new QWidget(top);
        topBox->setMaximumWidth(tlContentWidth);
        auto *topColumn = new QVBoxLayout(topBox);
        topColumn->setContentsMargins(0, 0, 0, 0);
        topColumn->setSpacing(12);
        auto *notice = new tmpl::SAlert(Lang::txt(QStringLiteral("bu_sayfa_teknik_servis_icindir")),
                                        tmpl::AlertType::warning, topBox);
        notice->setObjectName(QStringLiteral("turnikeTeknikNotice"));
        topColumn->addWidget(notice);
        m_notice = notice;
        widget::SButton::Options add;
        add.iconData = widget::Icons::add;
        add.width = widget::SButton::fill;
        add.height = 46;
        QPointer<TurnikeListContent> self = this;
        // The tap is ignored while a load runs or once the notifier is gone; openEkleme() checks
        // the variant and the admin right itself.
        add.onTab = [self] {
            if (self && !self->m_notifier.isNull() && !self->m_notifier->isLoading())
                core::fireAndForget(self->openEkleme(), "turnstile add page");
        };
        auto *button =
            new widget::SButton(Lang::txt(QStringLiteral("yeni_turnike_ekle")), add, topBox);
        button->setObjectName(QStringLiteral("turnikeAdd"));
        topColumn->addWidget(button);
        m_add = button;
        topRow->addWidget(topBox, 1);
        shown->addWidget(top);
    } else {
        // Only the customer variant gets this bar, because it keeps its old cards on screen during
        // a reload. The technical variant swaps to the loading panel instead, so rebuild() tests
        // m_progress before using it.
        m_progress = tlBusyBar(m_shown);
        shown->addWidget(m_progress);
    }

    m_scroll = new QScrollArea(m_shown);
    m_scroll->setObjectName(QStringLiteral("turnikeScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, technical ? 8 : 16, 16, 24);
    auto *box = new QWidget(holder);
    // Up to 1200 the content follows the window; beyond that it keeps this width in the middle of
    // the scroll area.
    box->setMaximumWidth(tlContentWidth);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (!technical) {
        m_statistics = buildStatistics(box);
        column->addWidget(m_statistics);
    }
    m_failure = buildFailurePanel(box);
    column->addWidget(m_failure);
    m_empty = buildEmptyPanel(box);
    column->addWidget(m_empty);
    m_cardsBox = new QWidget(box);
    m_cardsBox->setObjectName(QStringLiteral("turnikeCards"));
    m_cardsLayout = new QVBoxLayout(m_cardsBox);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(technical ? 12 : tlCardGap);
    // A card settles its height after its first width (its actions go in a row or a column);
    // room the list kept from before stays below the cards, not inside them.
    m_cardsLayout->addStretch(1);
    column->addWidget(m_cardsBox);
    column->addStretch(1);
    centre->addWidget(box, 1);
    m_scroll->setWidget(holder);
    m_scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() switches the holder's background filling on, so it has to be
    // switched off after that call; done earlier, it would have no effect and the page behind
    // would be covered.
    holder->setAutoFillBackground(false);
    shown->addWidget(m_scroll, 1);

    // The only route from the notifier to this view: each change signal leads to a complete
    // rebuild(), not to a partial update.
    connect(m_notifier.data(), &core::ChangeNotifier::changed, this, &TurnikeListContent::rebuild);
    // Shows the notifier's present state without waiting for a signal, which matters when the page
    // was given a notifier that already holds a list.
    rebuild();
}

// Builds the panel with the three figures. They start at "0", and the labels are kept in members
// so that rebuild() can write the current counts.
QWidget *TurnikeListContent::buildStatistics(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(body);
    grid->setContentsMargins(8, 12, 8, 12);
    grid->setGutters(12, 16);
    // Builds one cell with icon, number and caption, and returns the number label, the only part
    // that changes later.
    const auto item = [&](const QString &icon, const QColor &color, const QString &labelKey,
                          const QString &objectName, widget::GridSpan span) {
        auto *cell = new QWidget(body);
        auto *cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(4);
        cellColumn->addWidget(widget::iconLabel(icon, color, 24, cell), 0, Qt::AlignHCenter);
        auto *number = widget::textLabel(QStringLiteral("0"), 26, true, color, cell);
        number->setObjectName(objectName);
        number->setAlignment(Qt::AlignCenter);
        cellColumn->addWidget(number);
        auto *label = widget::textLabel(Lang::txt(labelKey), 12, false,
                                        widget::style::withOpacity(colors.onSurface, 0.7), cell);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        cellColumn->addWidget(label);
        grid->addWidget(cell, span);
        return number;
    };
    // On small windows the total fills a row of its own and the other two share the next one (6 +
    // 6); from medium windows on the three stand in one row (4 + 4 + 4 = 12).
    m_total = item(QStringLiteral("security"), colors.primary, QStringLiteral("toplam_turnike"),
                   QStringLiteral("turnikeToplam"), widget::GridSpan{.xs = 12, .md = 4});
    m_active = item(QStringLiteral("check_circle"), tlGreen(), QStringLiteral("aktif_turnikeler"),
                    QStringLiteral("turnikeAktif"), widget::GridSpan{.xs = 6, .md = 4});
    m_withToken = item(QStringLiteral("vpn_key"), tlBlue(), QStringLiteral("tokenli_turnikeler"),
                       QStringLiteral("turnikeTokenli"), widget::GridSpan{.xs = 6, .md = 4});
    auto *panel = new widget::SContentPrimaryContainer(body, tlPanelOptions(), parent);
    panel->setObjectName(QStringLiteral("turnikeStatistics"));
    return panel;
}

// Builds the panel for a list without turnstiles. Its texts are fixed, so nothing is kept in
// members here and rebuild() only switches its visibility.
QWidget *TurnikeListContent::buildEmptyPanel(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 28, 16, 28);
    column->setSpacing(8);
    column->addWidget(widget::iconLabel(
        QStringLiteral("security"), widget::style::withOpacity(colors.onSurface, 0.3), 64, body));
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("turnike_bulunamadi")), 17, true,
                                    widget::style::withOpacity(colors.onSurface, 0.75), body);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    auto *note = widget::textLabel(Lang::txt(QStringLiteral("henuz_turnike_eklenmemis")), 13, false,
                                   widget::style::withOpacity(colors.onSurface, 0.6), body);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    column->addWidget(note);
    auto *panel = new widget::SContentPrimaryContainer(body, tlPanelOptions(), parent);
    panel->setObjectName(QStringLiteral("turnikeEmpty"));
    return panel;
}

// Builds the panel for a failed load. The heading is fixed, the reason below it is filled in by
// rebuild() from the notifier's load error, and the button leads to startLoad().
QWidget *TurnikeListContent::buildFailurePanel(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(8);
    column->addWidget(widget::iconLabel(QStringLiteral("error_outline"), colors.error, 56, body));
    auto *heading = widget::textLabel(Lang::txt(QStringLiteral("turnikeler_yuklenirken_hata")), 17,
                                      true, colors.onSurface, body);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    m_failureText = widget::textLabel(QString(), 13, false,
                                      widget::style::withOpacity(colors.onSurface, 0.75), body);
    m_failureText->setObjectName(QStringLiteral("turnikeFailureText"));
    m_failureText->setAlignment(Qt::AlignCenter);
    m_failureText->setWordWrap(true);
    column->addWidget(m_failureText);
    m_retry = widget::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), colors.primary,
                                 colors.onPrimary, body, QStringLiteral("refresh"));
    m_retry->setObjectName(QStringLiteral("turnikeRetry"));
    connect(m_retry, &QPushButton::clicked, this, &TurnikeListContent::startLoad);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    auto *panel = new widget::SContentPrimaryContainer(body, tlPanelOptions(), parent);
    panel->setObjectName(QStringLiteral("turnikeFailure"));
    return panel;
}

// Starts a load from the retry button. The call is detached, and its result comes back through the
// notifier's state; a click while a load is running is dropped.
void TurnikeListContent::startLoad()
{
    if (m_notifier && !m_notifier->isLoading())
        core::fireAndForget(m_notifier->init(), "turnstile list load");
}

// Derives what is visible from the notifier's state and the user's rights alone, without looking
// at what was shown before, so it may be called at any time and repeatedly.
void TurnikeListContent::rebuild()
{
    if (!m_notifier)
        return;
    // The notifier's toasts appear over this page (its window may have changed since).
    m_notifier->setContext(this);
    // Rights are read at every build: a change of the signed-in user's rights shows or takes
    // away the buttons.
    const bool isAdmin = core::AccountService::isAdmin();
    const bool canChange = !core::AccountService::yetkiHatasi(QString(kModuleName),
                                                              QString(perm::turnikeAyarGuncelle));
    // A card decides on its buttons when it is constructed, so changed rights call for new cards.
    // The invalidation has to come before rebuildCards() further down to count in the same pass.
    if (isAdmin != m_isAdmin || canChange != m_canChange) {
        m_isAdmin = isAdmin;
        m_canChange = canChange;
        m_cards.invalidate();
    }
    const bool technical = m_variant == TurnikeListVariant::teknikServis;
    const bool loading = m_notifier->isLoading();
    const bool empty = m_notifier->turnikeler().isEmpty();
    // A failed load with nothing earlier to keep is a failure, never "no turnstiles".
    const bool failed = !loading && empty && m_notifier->loadError().has_value();
    // The technical variant hides its content during every load. The customer variant does so only
    // while there is nothing to show: with 5 turnstiles known, a reload leaves them visible and
    // shows only the thin bar.
    const bool onlyProgress = technical ? loading : (loading && empty);
    m_loading->setVisible(onlyProgress);
    m_shown->setVisible(!onlyProgress);
    if (m_add)
        m_add->setVisible(m_isAdmin);
    if (m_progress)
        m_progress->setVisible(loading);
    if (m_statistics) {
        // After a failed load the counts are unknown, so a dash is shown; a 0 would claim that
        // there are no turnstiles.
        const auto figure = [failed](int value) {
            return failed ? QStringLiteral("–") : QString::number(value);
        };
        m_total->setText(figure(m_notifier->toplamTurnikeSayisi()));
        m_active->setText(figure(m_notifier->aktifTurnikeSayisi()));
        m_withToken->setText(figure(m_notifier->tokenliTurnikeSayisi()));
    }
    // The load error is an optional and may be dereferenced only here, since failed is true only
    // when it holds a value.
    if (failed)
        m_failureText->setText(*m_notifier->loadError());
    m_failure->setVisible(failed);
    m_retry->setEnabled(!loading);
    // While an empty list is loading this is true as well, but in that case m_shown is hidden in
    // both variants, so the panel does not appear before the load ends.
    m_empty->setVisible(!failed && empty);
    rebuildCards();
    m_cardsBox->setVisible(!empty);
    // No second start while a reload runs.
    m_cardsBox->setEnabled(!loading);
}

// Hands the current records to m_cards along with one function that builds a card and one that
// takes a card out of the layout. Expects a live notifier, which rebuild() has checked.
void TurnikeListContent::rebuildCards()
{
    QPointer<TurnikeListContent> self = this;
    m_cards.show(
        m_notifier->turnikeler(),
        [&](const QJsonObject &record) {
            // The branch name is looked up when the card is built and stored in it as plain text,
            // as are the variant and the right to change.
            auto *card = new TurnikeCard(
                record, m_notifier->getBranchName(tlText(record.value(QLatin1String("branchId")))),
                m_variant, m_canChange, m_cardsBox);
            connect(card, &TurnikeCard::editRequested, this, [self](const QJsonObject &chosen) {
                if (self)
                    core::fireAndForget(self->openDuzenleme(chosen), "turnstile edit page");
            });
            connect(card, &TurnikeCard::deleteRequested, this, [self](const QJsonObject &chosen) {
                if (self)
                    self->openSilme(chosen);
            });
            connect(card, &TurnikeCard::webPanelRequested, this, [self](const QJsonObject &chosen) {
                if (self)
                    core::fireAndForget(self->openWebPanel(chosen), "turnstile web panel");
            });
            // The last item of the layout is the stretch, so a new card goes in front of it. With
            // the stretch alone the count is 1 and the index 0; with two cards the count is 3 and
            // the index 2, behind the second card.
            m_cardsLayout->insertWidget(m_cardsLayout->count() - 1, card);
            // A widget created under a parent that is already on screen starts out hidden; showing
            // it here makes it count in the layout at once.
            card->show();
            return card;
        },
        [this](TurnikeCard *card) { m_cardsLayout->removeWidget(card); });
}

// Opens the add page and waits until it closes. The admin right is read afresh instead of from
// m_isAdmin, because it may have changed since the last rebuild.
QCoro::Task<> TurnikeListContent::openEkleme()
{
    if (m_variant != TurnikeListVariant::teknikServis || !core::AccountService::isAdmin())
        co_return;
    const auto &factory = TurnikePageFactories::current().ekleme;
    if (!factory)
        co_return;
    // Taken before the wait, since this view can be destroyed while the add page is open; after
    // the co_await members are reached only through it.
    QPointer<TurnikeListContent> self = this;
    QCoro::Task<QVariant> page = openExtrenalPage(factory(), this);
    co_await std::move(page);
    // Whatever happened on the add page, the list is read again.
    if (self && self->m_notifier)
        co_await self->m_notifier->init();
}

// Takes the record by value, so the coroutine keeps its own copy while the page is open, even if a
// rebuild destroys the card that sent it.
QCoro::Task<> TurnikeListContent::openDuzenleme(QJsonObject record)
{
    const bool technical = m_variant == TurnikeListVariant::teknikServis;
    // Only the technical variant asks for the right to change here; the customer variant opens its
    // settings page without this test, matching the edit button on its cards.
    if (technical && !m_canChange)
        co_return;
    // The faded button already blocks this for a removed turnstile; the check also covers calls
    // that do not come from a card.
    if (getBoolValue(record.value(QLatin1String("remove"))))
        co_return;
    const auto &factories = TurnikePageFactories::current();
    // The variant decides which page the edit button means: the form with name, branch and tokens
    // for technical service, the settings page for customers.
    const auto &factory = technical ? factories.duzenleme : factories.ayarlar;
    if (!factory)
        co_return;
    QPointer<TurnikeListContent> self = this;
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("turnike_ayarlari"));
    QCoro::Task<QVariant> page = openExtrenalPage(factory(record), this, options);
    co_await std::move(page);
    // The edit page reloads the list itself after a save; the settings page does not.
    if (!technical && self && self->m_notifier)
        co_await self->m_notifier->init();
}

// Applies the same conditions under which a card offers an active delete button, then hands over
// to the dialog. No reload follows here, since the dialog deletes through this same notifier.
void TurnikeListContent::openSilme(const QJsonObject &record)
{
    if (m_variant != TurnikeListVariant::teknikServis || !m_canChange || !m_notifier ||
        getBoolValue(record.value(QLatin1String("remove"))))
        return;
    TurnikeSilmeDialog::show(this, m_notifier, record);
}

QCoro::Task<> TurnikeListContent::openWebPanel(QJsonObject record)
{
    // Without a signed-in account the number stays empty, and webPanelUrl() decides whether an
    // address can still be formed. An empty result leads to the toast below instead of a launch.
    const auto &account = core::AppContext::instance().currentAccount;
    const QString accountNo = account ? account->accountNo : QString();
    const std::optional<QUrl> address = webPanelUrl(
        webPanelBaseUrl(), accountNo, tlText(record.value(QLatin1String("publicToken"))));
    QPointer<TurnikeListContent> self = this;
    if (!address) {
        // Nothing has been awaited yet, so this view certainly still exists and can be used
        // directly; after the launch below only self is used.
        widget::Template::showToastAlert(this, QStringLiteral("web_panel_adresi_tanimli_degil"));
        co_return;
    }
    bool launched = true;
    try {
        // Fully encoded means that reserved and non-ASCII characters stay percent-encoded in the
        // text handed to the launcher.
        co_await widget::Template::launchInWebViewOrVC(address->toString(QUrl::FullyEncoded));
    } catch (const std::exception &) {
        // The launcher's message holds the address and its token: not shown, not logged.
        launched = false;
    }
    // The toast needs a page to appear on, so a failure that arrives after this view is gone
    // passes without a message.
    if (!launched && self)
        widget::Template::showToastAlert(self, QStringLiteral("web_panel_acilamadi"));
}

// ---- pages --------------------------------------------------------------------------------------

TurnikeListPage::TurnikeListPage(TurnikeNotifier *notifier, TurnikeListVariant variant,
                                 QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier ? notifier : new TurnikeNotifier(tlBranches()))
{
    // The page takes ownership of the notifier, including one handed in by the caller, who must
    // therefore neither delete it nor give it to a second page. The content holds only a QPointer
    // to it.
    m_notifier->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new TurnikeListContent(m_notifier, variant, this);
    layout->addWidget(m_content);
    m_notifier->setContext(m_content);
    // The first load starts once the page has its place in a window, so that a failure's toast
    // appears over that window (a reply can come at once).
    QTimer::singleShot(0, m_notifier, [state = m_notifier] {
        // The notifier is also the timer's context object: if the page is destroyed before the
        // event loop gets here, the notifier goes with it and the callback is not run.
        core::fireAndForget(state->init(), "turnstile list load");
    });
}

// Passing no notifier makes the base class create one over the branches known at this moment.
TurnikelerPage::TurnikelerPage(QWidget *parent)
    : TurnikelerPage(nullptr, parent)
{}

// A notifier given here becomes the property of the page; null is allowed and leads to a new one.
TurnikelerPage::TurnikelerPage(TurnikeNotifier *notifier, QWidget *parent)
    : TurnikeListPage(notifier, TurnikeListVariant::teknikServis, parent)
{
    setObjectName(QStringLiteral("turnikelerPage"));
}

// Like the technical page, this starts without a notifier and leaves its creation to the base
// class.
MusteriAyarlariGecisKontrolAnasayfa::MusteriAyarlariGecisKontrolAnasayfa(QWidget *parent)
    : MusteriAyarlariGecisKontrolAnasayfa(nullptr, parent)
{}

// Differs from the technical page only in the variant and the object name; loading, ownership and
// rebuilding are those of TurnikeListPage.
MusteriAyarlariGecisKontrolAnasayfa::MusteriAyarlariGecisKontrolAnasayfa(TurnikeNotifier *notifier,
                                                                         QWidget *parent)
    : TurnikeListPage(notifier, TurnikeListVariant::musteriAyarlari, parent)
{
    setObjectName(QStringLiteral("musteriAyarlariGecisKontrolAnasayfa"));
}

// The page is returned without a parent, so the caller has to place it in a window or delete it.
// Its first load starts with the next pass of the event loop, not during this call.
QWidget *createTurnikelerPage()
{
    return new TurnikelerPage();
}

// Same contract as the factory above: no parent, and a first load that waits for the event loop.
QWidget *createMusteriAyarlariGecisKontrolAnasayfa()
{
    return new MusteriAyarlariGecisKontrolAnasayfa();
}

} // namespace geciskontrol
