#include "module/geciskontrol/view/list/turnikeler_page.h"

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
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/count_panel.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace geciskontrol {

using core::Lang;
using core::RestResult;
using recordlist::Descriptor;
using recordlist::RecordListPage;

namespace {

constexpr int tlContentWidth = 1200;
constexpr int tlOuterX = 16;
constexpr int tlPadX = 16;
constexpr int tlPadY = 14;
constexpr int tlBadge = 60;
constexpr int tlButton = 35;
constexpr int tlWebHeight = 38;
constexpr int tlGap = 8;
const widget::IconData tlDeleteIcon{0xe872};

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
    if (value.isString())
        return value.toString();
    if (value.isUndefined() || value.isNull())
        return QString();
    return storedNumberText(value);
}

bool tlRemoved(const QJsonObject &record)
{
    return getBoolValue(record.value(QLatin1String("remove")));
}

QList<core::ServerRecord> tlBranches()
{
    if (widget::BranchNotifier *state = branch::branchNotifier())
        return state->tesisler();
    return {};
}

// What the cards and the calls of one page share: the branch names.
struct TurnikePageState
{
    explicit TurnikePageState(QList<core::ServerRecord> branches)
        : names(std::move(branches), TurnikeNotifier::Calls{})
    {}
    TurnikeNotifier names;
};

// The web panel of `record`, opened with the platform's launcher; a toast over `context` tells
// when there is no usable address or the launcher refused it.
QCoro::Task<> tlOpenWebPanel(QPointer<QWidget> context, QJsonObject record)
{
    const auto &account = core::AppContext::instance().currentAccount;
    const QString accountNo = account ? account->accountNo : QString();
    const std::optional<QUrl> address = webPanelUrl(
        webPanelBaseUrl(), accountNo, tlText(record.value(QLatin1String("publicToken"))));
    if (!address) {
        if (context)
            widget::Template::showToastAlert(context,
                                             QStringLiteral("web_panel_adresi_tanimli_degil"));
        co_return;
    }
    bool launched = true;
    try {
        co_await widget::Template::launchInWebViewOrVC(address->toString(QUrl::FullyEncoded));
    } catch (const std::exception &) {
        // The launcher's message holds the address and its token: not shown, not logged.
        launched = false;
    }
    if (!launched && context)
        widget::Template::showToastAlert(context, QStringLiteral("web_panel_acilamadi"));
}

// One turnstile's card: the badge, the name (and "silindi"), the branch, on the technical list
// its tokens, the code, model and connection lines, and the variant's actions.
class TurnikeCardDelegate final : public recordlist::CardDelegate
{
public:
    TurnikeCardDelegate(std::shared_ptr<TurnikePageState> state, TurnikeListVariant variant,
                        QListView *list)
        : recordlist::CardDelegate(list)
        , m_list(list)
        , m_state(std::move(state))
        , m_variant(variant)
    {
        // Cards differ in height by their lines.
        list->setUniformItemSizes(false);
    }

    bool wide() const
    {
        const QWidget *window = m_list->window();
        return widget::widthClassOf(window ? window->width() : 0) >= widget::WidthClass::md;
    }

    TurnikeCardParts partsOf(const QJsonObject &record, const QRect &itemRect,
                             Qt::LayoutDirection direction) const
    {
        return turnikeCardParts(
            record, m_state->names.getBranchName(tlText(record.value(QLatin1String("branchId")))),
            itemRect, direction, m_variant, isEditable(), wide(), m_list->font());
    }

    TurnikeCardParts partsOf(const QModelIndex &index, const QStyleOptionViewItem &option) const
    {
        return partsOf(index.data(recordlist::RecordListModel::RecordRole).toJsonObject(),
                       option.rect, option.direction);
    }

    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override
    {
        return partsOf(record, itemRect, direction).edit;
    }

    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override
    {
        return partsOf(record, itemRect, direction).remove;
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect item(0, 0, std::max(option.rect.width(), m_list->viewport()->width()), 0);
        const TurnikeCardParts at =
            partsOf(index.data(recordlist::RecordListModel::RecordRole).toJsonObject(), item,
                    Qt::LeftToRight);
        return QSize(option.rect.width(), at.card.bottom() + 1 + gap());
    }

    int gap() const { return m_variant == TurnikeListVariant::teknikServis ? 6 : 4; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const TurnikeCardParts at = partsOf(index, option);
        const QFont font = m_list->font();
        const QColor faded = widget::style::withOpacity(colors.onSurface, 0.7);
        const QColor muted = widget::style::withOpacity(colors.onSurface, 0.75);
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int start =
            int(Qt::AlignVCenter | Qt::AlignAbsolute |
                (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        recordlist::paintCardGround(
            *painter, at.card, 12,
            QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.25), 1));

        // The badge.
        painter->setPen(Qt::NoPen);
        painter->setBrush(
            at.removed ? widget::style::withOpacity(colors.error, 0.1)
                       : widget::style::withOpacity(colors.primaryContainerOrPrimary(), 0.3));
        painter->drawEllipse(at.badge);
        painter->drawPixmap(
            at.badge.center() - QPoint(14, 14),
            tmpl::MaterialIcon::pixmap(QStringLiteral("security"), at.nameColor, 30, ratio));

        const auto text = [&](const QRect &rect, const QString &value, const QFont &textFont,
                              const QColor &colour) {
            if (rect.isNull())
                return;
            painter->setFont(textFont);
            painter->setPen(colour);
            // A stored text keeps its own direction at the start of the line.
            painter->drawText(
                rect, start,
                QFontMetrics(textFont).elidedText(value, Qt::ElideRight, rect.width()));
        };
        text(at.name, at.nameText, recordlist::cardFont(font, 17, true), at.nameColor);
        if (!at.removedTag.isNull()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(widget::style::withOpacity(colors.error, 0.12));
            painter->drawRoundedRect(at.removedTag, 4, 4);
            painter->setFont(recordlist::cardFont(font, 12, true));
            painter->setPen(colors.error);
            painter->drawText(at.removedTag, Qt::AlignCenter, Lang::txt(QStringLiteral("silindi")));
        }
        text(at.branch, at.branchText, recordlist::cardFont(font, 14, false), faded);
        const QFont caption = recordlist::cardFont(font, 13, true);
        const QFont small = recordlist::cardFont(font, 13, false);
        const auto tokenLine = [&](const QRect &value, const QString &key, const QString &token) {
            if (value.isNull())
                return;
            const QString label = Lang::txt(key) + QStringLiteral(":");
            const int width = QFontMetrics(caption).horizontalAdvance(label) + 1;
            const QRect labelRect =
                option.direction == Qt::RightToLeft
                    ? QRect(value.right() + 7, value.top(), width, value.height())
                    : QRect(value.left() - 6 - width, value.top(), width, value.height());
            text(labelRect, label, caption, muted);
            text(value, token, small, colors.onSurface);
        };
        tokenLine(at.publicToken, QStringLiteral("public_token"), at.publicTokenText);
        tokenLine(at.token, QStringLiteral("token"), at.tokenText);
        const auto detail = [&](const QRect &rect, const QString &icon, const QString &value) {
            if (rect.isNull())
                return;
            const QRect glyph = QStyle::visualRect(
                option.direction, rect, QRect(rect.left(), rect.center().y() - 8, 16, 16));
            painter->drawPixmap(glyph.topLeft(),
                                tmpl::MaterialIcon::pixmap(icon, muted, 16, ratio));
            text(QStyle::visualRect(option.direction, rect, rect.adjusted(22, 0, 0, 0)), value,
                 small, muted);
        };
        detail(at.code, QStringLiteral("qr_code"), at.codeText);
        detail(at.model, QStringLiteral("devices"), at.modelText);
        detail(at.connection, QStringLiteral("wifi"), at.connectionText);

        // The actions; a removed turnstile's edit and delete are faded and do nothing.
        const auto iconButton = [&](const QRect &rect, const widget::IconData &icon,
                                    const QColor &colour) {
            if (rect.isNull())
                return;
            painter->setOpacity(at.removed ? 0.35 : 1.0);
            widget::paintIconButton(*painter, QRectF(rect), icon, colour);
            painter->setOpacity(1.0);
        };
        iconButton(at.edit, widget::Icons::edit, colors.primary);
        iconButton(at.remove, tlDeleteIcon, tmpl::Template::colorRed());
        if (!at.webPanel.isNull()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(widget::style::withOpacity(colors.primary, 0.1));
            painter->drawRoundedRect(at.webPanel, 8, 8);
            const QString label = Lang::txt(QStringLiteral("web_panel"));
            const QFont bold = recordlist::cardFont(font, 16, true);
            const int labelWidth = QFontMetrics(bold).horizontalAdvance(label);
            const int contentWidth = 18 + 6 + labelWidth;
            const QRect content(at.webPanel.center().x() - contentWidth / 2, at.webPanel.top(),
                                contentWidth, at.webPanel.height());
            const QRect glyph = QStyle::visualRect(
                option.direction, content, QRect(content.left(), content.center().y() - 9, 18, 18));
            painter->drawPixmap(glyph.topLeft(),
                                tmpl::MaterialIcon::pixmap(QStringLiteral("open_in_new"),
                                                           colors.primary, 18, ratio));
            painter->setFont(bold);
            painter->setPen(colors.primary);
            painter->drawText(
                QStyle::visualRect(option.direction, content, content.adjusted(24, 0, 0, 0)),
                Qt::AlignVCenter | Qt::AlignAbsolute |
                    (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                label);
        }
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QJsonObject record =
                index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
            const TurnikeCardParts at = partsOf(record, option.rect, option.direction);
            const QPoint point = mouse->position().toPoint();
            if (mouse->button() == Qt::LeftButton) {
                // A removed turnstile's edit and delete take the press and ask nothing.
                using Ask = recordlist::CardPress::Ask;
                if (tellPress(index.row(), point,
                              {{at.edit, at.removed ? Ask::nothing : Ask::edit},
                               {at.remove, at.removed ? Ask::nothing : Ask::remove}}))
                    return true;
                if (at.webPanel.contains(point)) {
                    core::fireAndForget(tlOpenWebPanel(m_list, record), "turnstile web panel");
                    return true;
                }
                // A token cannot be selected on a painted card: a press copies it.
                for (const auto &[area, value] : {std::pair{at.publicToken, at.publicTokenText},
                                                  std::pair{at.token, at.tokenText}}) {
                    if (area.contains(point) && !value.isEmpty()) {
                        recordlist::copyCardValue(m_list, value);
                        return true;
                    }
                }
            }
        }
        return recordlist::CardDelegate::editorEvent(event, model, option, index);
    }

private:
    QListView *m_list;
    std::shared_ptr<TurnikePageState> m_state;
    TurnikeListVariant m_variant;
};

// The overview's figures over the records: every record, those in use, those with a token.
QWidget *tlStatistics()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *figures = new widget::CountPanel(
        QStringLiteral("turnikeFigures"),
        {{QStringLiteral("security"), colors.primary, QStringLiteral("toplam_turnike"),
          QStringLiteral("turnikeToplam")},
         {QStringLiteral("check_circle"), tlGreen(), QStringLiteral("aktif_turnikeler"),
          QStringLiteral("turnikeAktif")},
         {QStringLiteral("vpn_key"), tlBlue(), QStringLiteral("tokenli_turnikeler"),
          QStringLiteral("turnikeTokenli")}},
        QString(),
        {.outlined = false,
         .margins = QMargins(8, 12, 8, 12),
         .rowGap = 16,
         .numberSize = 26,
         .figureSpacing = 4,
         .captionColor = widget::style::withOpacity(colors.onSurface, 0.7),
         .narrowBelow = 700});
    widget::SContentPrimaryContainer::Options options;
    options.margin = QMargins();
    auto *panel = new widget::SContentPrimaryContainer(figures, options);
    panel->setObjectName(QStringLiteral("turnikeStatistics"));
    return panel;
}

void tlRefreshStatistics(QWidget *panel, const RecordListPage &page)
{
    auto *figures = panel->findChild<widget::CountPanel *>();
    if (!figures)
        return;
    const recordlist::RecordListNotifier &list = page.notifier();
    const QList<QJsonObject> &records = list.records();
    // A failed load with nothing earlier to keep has no figures, never a zero total.
    if (!list.isLoading() && records.isEmpty() && list.loadError().has_value()) {
        figures->setUnknown();
        return;
    }
    qsizetype active = 0;
    qsizetype withToken = 0;
    for (const QJsonObject &record : records) {
        active += tlRemoved(record) ? 0 : 1;
        withToken += tlText(record.value(QLatin1String("token"))).isEmpty() ? 0 : 1;
    }
    figures->setCounts({records.size(), active, withToken});
}

// The list as the kit reads it: the client puts the "v3" list in place of the result value.
QCoro::Task<RestResult> tlList(std::function<QCoro::Task<RestResult>()> list)
{
    RestResult result = co_await list();
    if (result.success && result.result.isArray())
        result.results = result.result.toArray();
    co_return result;
}

} // namespace

// ---- page factories -----------------------------------------------------------------------------

TurnikePageFactories TurnikePageFactories::defaults()
{
    return {
        .ekleme = [] { return createTurnikeEklemePage(); },
        .duzenleme = [](const QJsonObject &record) { return createTurnikeDuzenlemePage(record); },
        .ayarlar = [](const QJsonObject &record) { return createTurnikeAyarlari(record); },
    };
}

TurnikePageFactories &TurnikePageFactories::current()
{
    static TurnikePageFactories factories = defaults();
    return factories;
}

// ---- card ---------------------------------------------------------------------------------------

TurnikeCardParts turnikeCardParts(const QJsonObject &record, const QString &branchName,
                                  const QRect &itemRect, Qt::LayoutDirection direction,
                                  TurnikeListVariant variant, bool canChange, bool wide,
                                  const QFont &font)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool technical = variant == TurnikeListVariant::teknikServis;
    const int gap = technical ? 6 : 4;
    TurnikeCardParts at;
    at.removed = tlRemoved(record);
    at.nameColor = at.removed ? colors.error : colors.primary;
    at.nameText = tlText(record.value(QLatin1String("name")));
    if (at.nameText.trimmed().isEmpty())
        at.nameText = Lang::txt(QStringLiteral("bilinmeyen_turnike"));
    at.branchText = branchName;
    const QFontMetrics nameFont(recordlist::cardFont(font, 17, true));
    const QFontMetrics branchFont(recordlist::cardFont(font, 14, false));
    const QFontMetrics captionFont(recordlist::cardFont(font, 13, true));
    const QFontMetrics smallFont(recordlist::cardFont(font, 13, false));
    const QFontMetrics tagFont(recordlist::cardFont(font, 12, true));
    const QFontMetrics webFont(recordlist::cardFont(font, 16, true));

    // The actions the card offers.
    const bool edit = !technical || canChange;
    const bool remove = technical && canChange;
    const bool web = technical && !tlText(record.value(QLatin1String("publicToken"))).isEmpty();
    const bool actions = edit || web;
    const int iconsWidth = edit ? (remove ? 2 * tlButton + tlGap : tlButton) : 0;
    const int webWidth =
        web ? webFont.horizontalAdvance(Lang::txt(QStringLiteral("web_panel"))) + 18 + 6 + 36 : 0;

    const int cardLeft = itemRect.left() + tlOuterX;
    const int cardRight = itemRect.right() - tlOuterX;
    const int innerLeft = cardLeft + tlPadX;
    const int innerRight = cardRight - tlPadX;
    const int innerWidth = std::max(60, innerRight - innerLeft + 1);
    const int top = itemRect.top() + gap + tlPadY;
    // From the md width the actions take a column of two twelfths beside the lines.
    const int actionsColumn = wide && actions ? std::max(iconsWidth, webWidth) : 0;
    const int infoRight =
        wide && actions ? innerRight - std::max(actionsColumn, (innerWidth - 12) * 2 / 12) - 12
                        : innerRight;

    QRect badge(innerLeft, top, tlBadge, tlBadge);
    const int textLeft = badge.right() + 1 + 14;
    const int textWidth = std::max(20, infoRight - textLeft + 1);
    int y = top;
    const int tagWidth =
        at.removed ? tagFont.horizontalAdvance(Lang::txt(QStringLiteral("silindi"))) + 16 : 0;
    QRect name(textLeft, y,
               std::min(nameFont.horizontalAdvance(at.nameText) + 1,
                        textWidth - (tagWidth ? tagWidth + 8 : 0)),
               nameFont.height());
    QRect tag;
    if (at.removed)
        tag = QRect(name.right() + 1 + 8, y + (nameFont.height() - tagFont.height() - 4) / 2,
                    tagWidth, tagFont.height() + 4);
    y += nameFont.height() + 4;
    QRect branchRect(textLeft, y, textWidth, branchFont.height());
    y += branchFont.height() + 4;
    QRect publicToken, token;
    if (technical) {
        y += 4;
        const auto tokenRow = [&](const QString &key, const QString &value) {
            const int captionWidth =
                captionFont.horizontalAdvance(Lang::txt(key) + QStringLiteral(":")) + 1;
            const QRect rect(textLeft + captionWidth + 6, y,
                             std::max(20, textWidth - captionWidth - 6),
                             std::max(captionFont.height(), smallFont.height()));
            return QRect(rect.left(), rect.top(),
                         std::min(rect.width(), smallFont.horizontalAdvance(value) + 1),
                         rect.height());
        };
        at.publicTokenText = tlText(record.value(QLatin1String("publicToken")));
        at.tokenText = tlText(record.value(QLatin1String("token")));
        publicToken = tokenRow(QStringLiteral("public_token"), at.publicTokenText);
        y += publicToken.height() + 10;
        token = tokenRow(QStringLiteral("token"), at.tokenText);
        y += token.height() + 4;
    }
    QRect code, model, connection;
    const auto detail = [&](QRect &rect, QString &text, const char *key, const QString &labelKey) {
        const QString value = tlText(record.value(QLatin1String(key)));
        if (value.isEmpty())
            return;
        text = Lang::txt(labelKey) + QStringLiteral(": ") + value;
        rect = QRect(textLeft, y, std::min(textWidth, 22 + smallFont.horizontalAdvance(text) + 1),
                     std::max(16, smallFont.height()));
        y += rect.height() + 4;
    };
    detail(code, at.codeText, "code", QStringLiteral("kod"));
    detail(model, at.modelText, "modelCode", QStringLiteral("model"));
    detail(connection, at.connectionText, "connectionType", QStringLiteral("baglanti"));
    const int infoBottom = std::max(badge.bottom() + 1, y - 4);

    QRect editRect, removeRect, webRect;
    int bottom = infoBottom;
    if (actions) {
        if (wide) {
            // A narrow column beside the lines: the icons, then the web panel, at its end.
            int ay = top;
            if (edit) {
                editRect = QRect(innerRight - iconsWidth + 1, ay, tlButton, tlButton);
                if (remove)
                    removeRect = editRect.translated(tlButton + tlGap, 0);
                ay += tlButton + tlGap;
            }
            if (web) {
                webRect = QRect(innerRight - webWidth + 1, ay, webWidth, tlWebHeight);
                ay += tlWebHeight;
            }
            bottom = std::max(bottom, ay);
        } else {
            // A row under the lines, at the line's end.
            const int rowTop = infoBottom + 10;
            int x = innerRight + 1;
            if (web) {
                x -= webWidth;
                webRect = QRect(x, rowTop, webWidth, tlWebHeight);
                x -= tlGap;
            }
            if (edit) {
                x -= iconsWidth;
                const int buttonTop = rowTop + (tlWebHeight - tlButton) / 2;
                editRect = QRect(x, buttonTop, tlButton, tlButton);
                if (remove)
                    removeRect = editRect.translated(tlButton + tlGap, 0);
            }
            bottom = rowTop + tlWebHeight;
        }
    }
    at.card = QRect(cardLeft, itemRect.top() + gap, cardRight - cardLeft + 1,
                    bottom + tlPadY - (itemRect.top() + gap));
    const auto mirrored = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, at.card, rect);
    };
    at.badge = mirrored(badge);
    at.name = mirrored(name);
    at.removedTag = mirrored(tag);
    at.branch = mirrored(branchRect);
    at.publicToken = mirrored(publicToken);
    at.token = mirrored(token);
    at.code = mirrored(code);
    at.model = mirrored(model);
    at.connection = mirrored(connection);
    at.edit = mirrored(editRect);
    at.remove = mirrored(removeRect);
    at.webPanel = mirrored(webRect);
    return at;
}

// ---- pages --------------------------------------------------------------------------------------

Descriptor turnikelerDescriptor(TurnikeListVariant variant, QList<core::ServerRecord> branches,
                                std::function<QCoro::Task<RestResult>()> list,
                                std::function<QCoro::Task<RestResult>(QString id)> remove)
{
    const bool technical = variant == TurnikeListVariant::teknikServis;
    auto state = std::make_shared<TurnikePageState>(std::move(branches));
    Descriptor d;
    d.topic = technical ? QStringLiteral("turnike") : QStringLiteral("turnikeGenel");
    d.logName = QStringLiteral("turnikeler");
    d.contentMaxWidth = tlContentWidth;
    d.listTopPadding = technical ? 2 : 4;
    d.notices.loadFailed = QStringLiteral("turnikeler_yuklenirken_hata");
    d.emptyKey = QStringLiteral("turnike_bulunamadi");
    d.icon = QStringLiteral("security");
    d.emptyIcon = QStringLiteral("security");
    d.source.keepRecordsOnFailedLoad = true;
    // The turnstiles stay in the order the server gives them.
    d.sort = recordlist::asServed;
    d.cards = [state, variant](QListView *view) -> recordlist::CardDelegate * {
        return new TurnikeCardDelegate(state, variant, view);
    };
    d.calls.list = [list] { return tlList(list); };
    if (technical) {
        d.module = QString(kModuleName);
        d.permission = QString(perm::turnikeAyarGuncelle);
        d.addKey = QStringLiteral("yeni_turnike_ekle");
        d.calls.remove = std::move(remove);
        d.notices.removed = QStringLiteral("turnike_basariyla_silindi");
        d.notices.removeFailed = QStringLiteral("turnike_silinirken_hata");
        // A refused deletion changed nothing: the list stays as it is.
        d.source.reloadAfterRefusal = false;
        d.source.reloadAfterThrow = false;
    } else {
    }
    return d;
}

void composeTurnikelerPage(RecordListPage &page, TurnikeListVariant variant)
{
    auto *above = new recordlist::PanelHeader();
    if (variant == TurnikeListVariant::teknikServis) {
        auto *notice = new tmpl::SAlert(Lang::txt(QStringLiteral("bu_sayfa_teknik_servis_icindir")),
                                        tmpl::AlertType::warning);
        notice->setObjectName(QStringLiteral("turnikeTeknikNotice"));
        above->addPanel(notice);
        if (QWidget *add = page.makeAddButton({.width = widget::SButton::fill, .height = 46}))
            above->addPanel(add);
        page.setAddRule([] { return core::AccountService::isAdmin(); });
        // Every load shows the loading panel: the bar needs no room of its own.
        page.setBusyBarKeepsRoom(false);
    } else {
        QWidget *statistics = tlStatistics();
        above->addPanel(statistics);
        tlRefreshStatistics(statistics, page);
        QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, statistics,
                         [statistics, &page] { tlRefreshStatistics(statistics, page); });
        // Everybody who sees the overview opens a turnstile's settings; nothing is added or
        // deleted here.
        page.setAddRule([] { return false; });
    }
    page.addAbove(above);
    page.setEmptyPanel(
        recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framedTop,
                                        .noteKey = QStringLiteral("henuz_turnike_eklenmemis")});
    page.setLoadingPanel(
        widget::loadingPanel(Lang::txt(QStringLiteral("turnikeler_yukleniyor")), &page),
        variant == TurnikeListVariant::musteriAyarlari);
}

Descriptor turnikelerDescriptor(TurnikeListVariant variant)
{
    const TurnikeNotifier::Calls calls = TurnikeNotifier::serverCalls();
    return turnikelerDescriptor(variant, tlBranches(), calls.getTurnikeler, calls.turnikeSil);
}

void editsOnPages(RecordListPage &page, TurnikeListVariant variant)
{
    const bool technical = variant == TurnikeListVariant::teknikServis;
    recordlist::editOnPages(page, [technical](const std::optional<QJsonObject> &record,
                                              const QList<QJsonObject> &,
                                              const std::optional<QJsonObject> &) {
        const TurnikePageFactories &factories = TurnikePageFactories::current();
        if (!record) {
            // Whatever happened on the add page, the list is read again.
            return recordlist::EditorPage{.page = factories.ekleme ? factories.ekleme() : nullptr,
                                          .noAppBar = false};
        }
        const auto &factory = technical ? factories.duzenleme : factories.ayarlar;
        if (tlRemoved(*record) || !factory)
            return recordlist::EditorPage{};
        // The edit page reloads the list itself after a save; the settings page does not.
        return recordlist::EditorPage{.page = factory(*record),
                                      .title = Lang::txt(QStringLiteral("turnike_ayarlari")),
                                      .reloads = !technical};
    });
}

void deletesThroughDialog(RecordListPage &page, QList<core::ServerRecord> branches)
{
    auto state = std::make_shared<TurnikePageState>(std::move(branches));
    page.setRemoveHandler([&page, state](const QJsonObject &record) {
        if (!tlRemoved(record))
            TurnikeSilmeDialog::show(
                &page, &page.notifier(), record,
                state->names.getBranchName(tlText(record.value(QLatin1String("branchId")))));
    });
}

void deletesThroughDialog(RecordListPage &page)
{
    deletesThroughDialog(page, tlBranches());
}

namespace {

// The page of `variant` over `inputs`, the server's interface and the branch state's branches
// where they leave one unset.
Descriptor turnikelerDescriptorOver(TurnikeListVariant variant, const TurnikeListInputs &inputs)
{
    const TurnikeNotifier::Calls server = TurnikeNotifier::serverCalls();
    return turnikelerDescriptor(variant, inputs.branches ? *inputs.branches : tlBranches(),
                                inputs.list ? inputs.list : server.getTurnikeler,
                                inputs.remove ? inputs.remove : server.turnikeSil);
}

} // namespace

RecordListPage *createTurnikelerPage(recordlist::Calls calls, TurnikeListInputs inputs)
{
    return recordlist::startedPage(
        turnikelerDescriptorOver(TurnikeListVariant::teknikServis, inputs),
        [branches = inputs.branches](RecordListPage &page) {
            composeTurnikelerPage(page, TurnikeListVariant::teknikServis);
            editsOnPages(page, TurnikeListVariant::teknikServis);
            deletesThroughDialog(page, branches ? *branches : tlBranches());
        },
        QStringLiteral("turnikelerPage"), std::move(calls));
}

RecordListPage *createTurnikeAyarlariPage(recordlist::Calls calls, TurnikeListInputs inputs)
{
    return recordlist::startedPage(
        turnikelerDescriptorOver(TurnikeListVariant::musteriAyarlari, inputs),
        [](RecordListPage &page) {
            composeTurnikelerPage(page, TurnikeListVariant::musteriAyarlari);
            editsOnPages(page, TurnikeListVariant::musteriAyarlari);
        },
        QStringLiteral("musteriAyarlariGecisKontrolAnasayfa"), std::move(calls));
}

} // namespace geciskontrol
