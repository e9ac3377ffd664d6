/*
 * Builds a modal confirmation card for one turnstile record and runs the deletion through the
 * record list it was given. The constructor lays out the header, the record box, the warning, a
 * hidden error line and the buttons once; after that only the error text and the enabled state of
 * the controls change. The confirm button starts turnikeyiSil() as a detached coroutine, which
 * raises m_deleting, awaits the list's remove() and then either closes the dialog with true or
 * shows the reason and enables the buttons again. Dialog and list are both held through QPointer,
 * since either may be gone by the time the reply arrives.
 */
#include "module/geciskontrol/view/setting/turnike_silme_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/model/turnike_payloads.h"
#include "page/record_list/record_list_notifier.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace geciskontrol {

using core::Lang;

namespace {

// Serves twice: as the upper limit of the card's width and as the assumed window width when the
// dialog has no window.
constexpr int tlDialogMaxWidth = 400;
constexpr int tlDialogMargin = 24;

QColor tlOrange()
{
    return QColor(0xef, 0x6c, 0x00);
}

// The text form of a record value: texts as they are, numbers as written, none as empty.
QString tlDialogText(const QJsonValue &value)
{
    // QJsonObject::value() gives an undefined value for a key the record lacks, so an absent key
    // and an explicit null both end as an empty string. Callers rely on that to choose a fallback
    // name or to leave a line out.
    if (value.isString())
        return value.toString();
    if (value.isUndefined() || value.isNull())
        return QString();
    return storedNumberText(value);
}

// A stored text (a name, a token) keeps its own direction at the start of the page's line.
QLabel *tlDialogValue(QLabel *label)
{
    // The direction is read from the text once, at this call, so the label must already hold its
    // final text. Setting it explicitly also stops the label from inheriting the direction of its
    // parent.
    label->setLayoutDirection(label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

// "<translated label>: <value>" in one line, the value in its own direction.
QWidget *tlDialogLine(const QString &labelKey, const QString &value, const QColor &color,
                      const QString &objectName, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The caption and the value are two labels because they may run in opposite directions: a
    // right-to-left caption can stand before a left-to-right token.
    auto *caption =
        widget::textLabel(Lang::txt(labelKey) + QStringLiteral(":"), 13, false, color, line);
    row->addWidget(caption);
    auto *text = tlDialogValue(widget::textLabel(value, 13, false, color, line));
    text->setObjectName(objectName);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The stretch gives the value the width the caption leaves over, and the value wraps inside
    // it. The object name sits on this label, not on the line, so a lookup by name finds the bare
    // value.
    row->addWidget(text, 1);
    return line;
}

} // namespace

TurnikeSilmeDialog *TurnikeSilmeDialog::show(QWidget *context, recordlist::RecordListNotifier *list,
                                             const QJsonObject &record, const QString &branchName)
{
    // A null context is allowed and gives a dialog without a window; the constructor then falls
    // back to its assumed width.
    auto *dialog =
        new TurnikeSilmeDialog(context ? context->window() : nullptr, list, record, branchName);
    // The dialog is destroyed once it closes, so a caller that keeps the returned pointer should
    // hold it in a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

TurnikeSilmeDialog::TurnikeSilmeDialog(QWidget *window, recordlist::RecordListNotifier *list,
                                       const QJsonObject &record, const QString &branchName)
    : core::OverlayDialog(window, false)
    , m_list(list)
    , m_record(record)
{
    setObjectName(QStringLiteral("turnikeSilmeDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor error = colors.error;
    const QColor faded = widget::style::withOpacity(colors.onSurface, 0.6);

    // 90 % of the window, at most 400 wide.
    const int windowWidth = window ? window->width() : tlDialogMaxWidth;
    // Examples: a window 1000 wide gives min(400, 900) = 400, one 360 wide gives 324, and no
    // window gives 400 * 0.9 = 360.
    const int cardWidth = std::min(tlDialogMaxWidth, int(windowWidth * 0.9));
    // The same width goes into the fixed width and into the maximum size, so both must change
    // together; the height is what remains variable, up to 700.
    card()->setFixedWidth(cardWidth);
    setCardMaximumSize(QSize(cardWidth, 700));

    auto *body = new QWidget(card());
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(tlDialogMargin, tlDialogMargin, tlDialogMargin, tlDialogMargin);
    column->setSpacing(16);
    cardLayout()->addWidget(body);

    // Header: icon, title and note, close.
    {
        auto *header = new QHBoxLayout;
        header->setSpacing(12);
        auto *icon = widget::iconLabel(QStringLiteral("warning_amber"), error, 26, body);
        icon->setFixedSize(44, 44);
        icon->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;")
                                .arg(widget::cssColor(widget::style::withOpacity(error, 0.1))));
        header->addWidget(icon, 0, Qt::AlignTop);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(2);
        auto *title =
            widget::textLabel(Lang::txt(QStringLiteral("turnike_sil")), 18, true, error, body);
        title->setObjectName(QStringLiteral("turnikeSilTitle"));
        title->setAlignment(widget::lineStart());
        titles->addWidget(title);
        auto *note = widget::textLabel(Lang::txt(QStringLiteral("bu_islem_geri_alinamaz")), 12,
                                       false, faded, body);
        note->setAlignment(widget::lineStart());
        note->setWordWrap(true);
        titles->addWidget(note);
        header->addLayout(titles, 1);
        m_close = new QToolButton(body);
        m_close->setObjectName(QStringLiteral("turnikeSilClose"));
        m_close->setAutoRaise(true);
        m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onSurface, 22));
        m_close->setIconSize(QSize(22, 22));
        m_close->setCursor(Qt::PointingHandCursor);
        // setDeleting() already disables this button during a deletion; the test of m_deleting
        // keeps the rule in the handler too, so the dialog is not rejected while a reply is
        // pending.
        connect(m_close, &QToolButton::clicked, this, [this] {
            if (!m_deleting)
                reject();
        });
        header->addWidget(m_close, 0, Qt::AlignTop);
        column->addLayout(header);
    }

    // The turnstile.
    {
        auto *box = new QWidget(body);
        box->setObjectName(QStringLiteral("turnikeSilBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        // The rule is bound to the box's object name. Without that selector the labels inside
        // would inherit it and each would get its own border; a renamed box needs the same change
        // here.
        box->setStyleSheet(
            QStringLiteral("#turnikeSilBox{background:%1;border:1px solid %2;border-radius:8px;}")
                .arg(widget::cssColor(widget::style::withOpacity(error, 0.06)),
                     widget::cssColor(widget::style::withOpacity(error, 0.35))));
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(14, 12, 14, 12);
        boxColumn->setSpacing(6);
        auto *nameRow = new QHBoxLayout;
        nameRow->setSpacing(8);
        nameRow->addWidget(widget::iconLabel(QStringLiteral("security"), error, 20, box));
        // The name is trimmed only for the test: a name of nothing but spaces is replaced by the
        // translated fallback, while " A 1 " is shown with its spaces.
        QString name = tlDialogText(record.value(QLatin1String("name")));
        if (name.trimmed().isEmpty())
            name = Lang::txt(QStringLiteral("bilinmeyen_turnike"));
        auto *nameLabel = tlDialogValue(widget::textLabel(name, 15, true, error, box));
        nameLabel->setObjectName(QStringLiteral("turnikeSilName"));
        nameRow->addWidget(nameLabel, 1);
        boxColumn->addLayout(nameRow);
        boxColumn->addWidget(tlDialogLine(QStringLiteral("sube"), branchName, colors.onSurface,
                                          QStringLiteral("turnikeSilBranch"), box));
        // A record without a token gets no token line at all, whereas the branch line above is
        // built even for an empty name.
        const QString token = tlDialogText(record.value(QLatin1String("token")));
        if (!token.isEmpty())
            boxColumn->addWidget(tlDialogLine(QStringLiteral("token"), token, colors.onSurface,
                                              QStringLiteral("turnikeSilToken"), box));
        column->addWidget(box);
    }

    // The warning.
    {
        auto *box = new QWidget(body);
        box->setObjectName(QStringLiteral("turnikeSilWarning"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#turnikeSilWarning{background:%1;border-radius:8px;}")
                               .arg(widget::cssColor(widget::style::withOpacity(tlOrange(), 0.1))));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        row->addWidget(widget::iconLabel(QStringLiteral("info_outline"), tlOrange(), 22, box), 0,
                       Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *heading =
            widget::textLabel(Lang::txt(QStringLiteral("dikkat")), 14, true, tlOrange(), box);
        heading->setAlignment(widget::lineStart());
        texts->addWidget(heading);
        auto *warning = widget::textLabel(Lang::txt(QStringLiteral("turnike_silme_uyarisi")), 13,
                                          false, colors.onSurface, box);
        warning->setAlignment(widget::lineStart());
        warning->setWordWrap(true);
        texts->addWidget(warning);
        row->addLayout(texts, 1);
        column->addWidget(box);
    }

    // Built empty and hidden; a hidden widget takes no room in the column, so the gap opens only
    // when turnikeyiSil() has a reason to show.
    m_error = widget::textLabel(QString(), 13, false, error, body);
    m_error->setObjectName(QStringLiteral("turnikeSilError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(widget::lineStart());
    m_error->hide();
    column->addWidget(m_error);

    // Cancel and delete, equal widths.
    {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        m_cancel = new QPushButton(Lang::txt(QStringLiteral("iptal")), body);
        m_cancel->setObjectName(QStringLiteral("turnikeSilCancel"));
        m_cancel->setFlat(true);
        m_cancel->setCursor(Qt::PointingHandCursor);
        m_cancel->setMinimumHeight(44);
        m_cancel->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;border-radius:8px;}"
                           "QPushButton:hover{background:%2;}"
                           "QPushButton:disabled{color:%3;}")
                .arg(widget::cssColor(colors.primary),
                     widget::cssColor(widget::style::withOpacity(colors.primary, 0.08)),
                     widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.35))));
        connect(m_cancel, &QPushButton::clicked, this, [this] {
            if (!m_deleting)
                reject();
        });
        buttons->addWidget(m_cancel, 1);
        widget::SButton::Options look;
        look.iconData = widget::IconData{0xe872};
        look.bgColor = error;
        look.width = widget::SButton::fill;
        look.height = 44;
        // The callback holds a QPointer instead of the bare pointer, so a tap that arrives after
        // the dialog is gone does nothing.
        QPointer<TurnikeSilmeDialog> self = this;
        look.onTab = [self] {
            if (self && !self->m_deleting)
                core::fireAndForget(self->turnikeyiSil(), "turnstile delete");
        };
        m_delete = new widget::SButton(Lang::txt(QStringLiteral("sil")), look, body);
        m_delete->setObjectName(QStringLiteral("turnikeSilConfirm"));
        buttons->addWidget(m_delete, 1);
        column->addLayout(buttons);
    }
}

// Keeps the flag and the three buttons in step, so m_deleting should be changed only through here.
// It uses the buttons unchecked and therefore needs a finished constructor.
void TurnikeSilmeDialog::setDeleting(bool deleting)
{
    m_deleting = deleting;
    m_close->setEnabled(!deleting);
    m_cancel->setEnabled(!deleting);
    m_delete->setEnabled(!deleting);
}

// Starts, awaits and reports one deletion. Whatever lies after the co_await may run when the
// dialog no longer exists, so members are touched there only once self has been tested.
QCoro::Task<> TurnikeSilmeDialog::turnikeyiSil()
{
    const QString id = tlDialogText(m_record.value(QLatin1String("objectId")));
    // These refusals are silent and come before any state changes, so an early return cannot leave
    // the buttons disabled. A record without an id ends here because there is nothing to name to
    // the list.
    if (id.isEmpty() || m_deleting || !m_list)
        co_return;
    QPointer<TurnikeSilmeDialog> self = this;
    // The reason of an earlier refusal is dropped first; otherwise it would stay on screen during
    // the new attempt.
    m_lastError.clear();
    m_error->hide();
    // Must come before the co_await: a second tap during the wait then finds m_deleting set and
    // starts no second removal.
    setDeleting(true);
    QPointer<recordlist::RecordListNotifier> list = m_list;
    QCoro::Task<core::RestResult> removal = m_list->remove(id);
    const core::RestResult result = co_await std::move(removal);
    if (!self)
        co_return;
    // If the list vanished during the wait, no reason can be read: m_lastError stays empty and the
    // error line stays hidden.
    const bool removed = result.success;
    if (!removed && list)
        m_lastError = list->lastFailure();
    // Runs for both outcomes, so a refused deletion can be tried again or cancelled.
    setDeleting(false);
    if (removed) {
        // The dialog may have been hidden while the reply was on its way; only one still on screen
        // is closed with the result true.
        if (isVisible())
            closeWith(true);
        co_return;
    }
    // The toast sits on the page under this dialog: the reason is repeated here.
    m_error->setText(m_lastError);
    m_error->setVisible(!m_lastError.isEmpty());
    // The wrapped reason changes the height of the content, so the card is fitted only after the
    // text and its visibility are set.
    fitCard(false);
}

} // namespace geciskontrol
