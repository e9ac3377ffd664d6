/*
 * Lets the user hand the rest of a package over to another member, and supplies the member widgets
 * used for picking one. The page's state is `m_terms` (start, end, days, credits) and the target
 * member with the packages found for them. Fetching a record, picking a start or changing the
 * target alters that state, and `refresh()` redraws the sections from it. The content is built
 * once, at the first refresh with a record; afterwards the small holders inside it get new
 * content. `devret()` copies target and terms, asks for confirmation and sends exactly those
 * copies. Answers that arrive for an earlier target are dropped by query number.
 */
#include "module/abonelik/view/profile/sub/paket_devretme_sub.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/view/profile/sub/sub_ui.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <exception>

namespace abonelik {

using core::Lang;

namespace {

const QString kDevirDayPattern = QStringLiteral("dd-MM-yyyy");

// An invalid date gives an empty text, so a missing day leaves a gap in a range or row instead of
// stopping the page from being drawn. The date is brought to local form first, since the calendar
// day can differ between time zones.
QString devirDay(const QDateTime &date)
{
    return date.isValid() ? tmpl::Template::local(date).toString(kDevirDayPattern) : QString();
}

QString devirDay(const std::optional<QDateTime> &date)
{
    return date ? devirDay(*date) : QString();
}

// A date of a target package as "dd-MM-yyyy"; empty when missing or unreadable.
QString devirRecordDay(const QJsonValue &value)
{
    // Reading the value can throw. Catching it here confines the damage to one empty date;
    // otherwise a single unreadable package would break off the drawing of the whole list.
    try {
        return devirDay(tmpl::Template::toDate(value));
    } catch (const std::exception &) {
        return {};
    }
}

// "a – b", the en dash the page writes its ranges with.
QString devirRange(const QString &from, const QString &to)
{
    return from + QStringLiteral(" \u2013 ") + to;
}

QLabel *devirText(const QString &text, int size, bool bold, const QColor &color, QWidget *parent)
{
    QLabel *label = widget::textLabel(text, size, bold, color, parent);
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

// The packages of a "paket-devir-sorgula" answer: the maps under "targetPackets".
QList<QJsonObject> devirTargetPackets(const core::RestResult &reply)
{
    QList<QJsonObject> packets;
    // Qt's JSON conversions return an empty object or array for a missing key or a wrong type, so
    // an answer of another shape ends as an empty list and needs no check of its own. Entries that
    // are not objects are left out.
    const QJsonArray list = reply.result.toObject().value(QLatin1String("targetPackets")).toArray();
    for (const QJsonValue &entry : list)
        if (entry.isObject())
            packets.append(entry.toObject());
    return packets;
}

} // namespace

// ---- shared pieces of the member-picking pages --------------------------------------------------

namespace sub_member {

// With a highlight the tile takes its tint, border, icon and value colour from that one colour;
// without it the tile is plain grey. A non-empty `valueName` names the value label so that it can
// be found from outside.
QWidget *statTile(const QString &icon, const QString &label, const QString &value,
                  std::optional<QColor> highlight, const QString &valueName)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // A theme may carry no `onSurfaceVariant`; its colour is then invalid and the muted colour
    // steps in.
    const QColor accent = highlight.value_or(
        colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant : sub_ui::mutedColor());
    auto *tile = new QFrame;
    tile->setObjectName(QStringLiteral("subStatTile"));
    tile->setStyleSheet(
        highlight ? QStringLiteral("#subStatTile { background-color: %1; border: 1px solid %2;"
                                   " border-radius: 8px; }")
                        .arg(widget::cssColor(widget::style::withOpacity(*highlight, 0.1)),
                             widget::cssColor(widget::style::withOpacity(*highlight, 0.5)))
                  : QStringLiteral("#subStatTile { background-color: %1; border: none;"
                                   " border-radius: 8px; }")
                        .arg(widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.06))));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(icon, accent, 16, tile));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *labelText = widget::textLabel(label, 11, false, sub_ui::mutedColor(), tile);
    labelText->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    texts->addWidget(labelText);
    QLabel *valueText = widget::textLabel(value, 14, true, accent, tile);
    valueText->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    if (!valueName.isEmpty())
        valueText->setObjectName(valueName);
    texts->addWidget(valueText);
    row->addLayout(texts);
    // The tile may shrink but does not grow beyond its content, so tiles in a row keep their
    // natural width and spare room goes to the stretch beside them.
    tile->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return tile;
}

// Returns the popup that wraps the button, not the button itself. The caller places the popup in
// its layout, and `onSelect` receives the picked member.
usersearch::UserSelectPopup *memberSearchBar(const QString &text,
                                             usersearch::UserSelectPopup::OnSelect onSelect,
                                             std::optional<QString> title, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *bar = new QPushButton;
    bar->setObjectName(QStringLiteral("memberSearchBar"));
    bar->setCursor(Qt::PointingHandCursor);
    bar->setFixedHeight(44);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button has no text of its own, as the words sit in a child label. Without this name a
    // screen reader would have nothing to read out.
    bar->setAccessibleName(text);
    bar->setStyleSheet(
        QStringLiteral("#memberSearchBar { background-color: %1; border: none;"
                       " border-radius: 10px; }"
                       "#memberSearchBar:focus { border: 2px solid %2; }")
            .arg(widget::cssColor(colors.primary), widget::cssColor(colors.onPrimary)));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    QLabel *label = widget::textLabel(text, 14, false, colors.onPrimary, bar);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    // Label and icon lie on top of the button. Letting the mouse pass through them makes a click
    // anywhere on the bar reach the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    QLabel *icon = widget::iconLabel(QStringLiteral("search"), colors.onPrimary, 20, bar);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    auto *popup =
        new usersearch::UserSelectPopup(bar, std::move(onSelect), std::move(title), parent);
    popup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return popup;
}

QString memberBalanceLine(const QJsonValue &balance)
{
    // The number stands in a left-to-right island, so that its minus sign stays in front of it
    // in a right-to-left line, while the line keeps the direction of its words.
    return QStringLiteral("\u2066") + package_detail::memberBalanceText(balance) +
           QStringLiteral("\u2069 ") + Lang::txt(QStringLiteral("para"));
}

// Built from the record at the moment of the call and not updated later; a changed member needs a
// new card. `withBranch` adds the branch name to the balance line.
QWidget *memberCard(const core::ServerRecord &member, bool withBranch,
                    std::function<void()> onClear)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("memberCard"));
    card->setStyleSheet(
        QStringLiteral("#memberCard { background-color: %1; border-radius: 10px; }")
            .arg(widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.06))));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);

    auto *fallback = new QFrame;
    fallback->setObjectName(QStringLiteral("memberAvatarFallback"));
    fallback->setFixedSize(44, 44);
    fallback->setStyleSheet(
        QStringLiteral("#memberAvatarFallback { background-color: %1; border-radius: 8px; }")
            .arg(widget::cssColor(colors.primaryContainerOrPrimary())));
    auto *fallbackLayout = new QVBoxLayout(fallback);
    fallbackLayout->setContentsMargins(0, 0, 0, 0);
    fallbackLayout->addWidget(widget::iconLabel(
        QStringLiteral("person"), colors.onPrimaryContainerOrOnPrimary(), 24, fallback));
    const QString avatar = member.get(QStringLiteral("avatarUrl")).toString();
    QWidget *picture = fallback;
    if (!avatar.isEmpty()) {
        tmpl::UrlImageOptions imageOptions;
        imageOptions.fit = tmpl::ImageFit::Cover;
        imageOptions.height = 44;
        imageOptions.width = 44;
        picture = tmpl::Template::urlImageWidget(fallback, avatar, imageOptions);
        picture->setFixedSize(44, 44);
    }
    row->addWidget(picture, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *name = devirText(member.get(QStringLiteral("nameSurname")).toString(), 14, true,
                             colors.onSurface, card);
    name->setObjectName(QStringLiteral("memberCardName"));
    texts->addWidget(name);
    const QString phone = member.get(QStringLiteral("gsmNo")).toString();
    // A missing phone number leaves out the whole line, so no empty gap opens between name and
    // balance.
    if (!phone.isEmpty()) {
        QLabel *phoneText =
            devirText(tmpl::Template::phoneInText(phone), 11, false, sub_ui::mutedColor(), card);
        phoneText->setObjectName(QStringLiteral("memberCardPhone"));
        texts->addWidget(phoneText);
    }
    QString balance = memberBalanceLine(member.get(QStringLiteral("balance")));
    if (withBranch) {
        // A record without a branch yields an empty object and then an empty name. The separating
        // dot is added just with a name, so the line does not end in a loose dot.
        const QString branch = member.get(QStringLiteral("branch"))
                                   .toObject()
                                   .value(QLatin1String("branchName"))
                                   .toString();
        if (!branch.isEmpty())
            balance += QStringLiteral("  \u00B7  ") + branch;
    }
    QLabel *balanceText = devirText(balance, 11, false, sub_ui::mutedColor(), card);
    balanceText->setObjectName(QStringLiteral("memberCardBalance"));
    texts->addWidget(balanceText);
    row->addLayout(texts, 1);

    auto *clear = new QToolButton(card);
    clear->setObjectName(QStringLiteral("memberCardClear"));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("cancel"), colors.error, 22));
    clear->setIconSize(QSize(22, 22));
    clear->setToolTip(Lang::txt(QStringLiteral("temizle")));
    // The button shows an icon alone, so its tooltip text also serves as the name for assistive
    // tools.
    clear->setAccessibleName(clear->toolTip());
    // The card is the context of the connection, which ends with it. An empty `onClear` is
    // allowed, and a click then does nothing.
    QObject::connect(clear, &QToolButton::clicked, card, [onClear = std::move(onClear)] {
        if (onClear)
            onClear();
    });
    row->addWidget(clear, 0, Qt::AlignVCenter);
    return card;
}

// Exchanges what a holder shows while the holder keeps its place in the page. The holder must have
// no layout yet or a QVBoxLayout, since Qt does not accept a second layout on a widget. A null
// `content` just empties it.
void replaceContent(QWidget *holder, QWidget *content)
{
    auto *layout = qobject_cast<QVBoxLayout *>(holder->layout());
    if (!layout) {
        layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // Clearing comes before adding, so the holder has at most one content and the new widget is
    // not swept away with the old one.
    widget::clearLayout(layout);
    if (content) {
        layout->addWidget(content);
        // Shown at once, not on the layout's next turn: what follows reads it as it is.
        content->show();
    }
}

} // namespace sub_member

// ---- the page -----------------------------------------------------------------------------------

PaketDevretmeSub::PaketDevretmeSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
    setObjectName(QStringLiteral("paketDevretmeSub"));
    const QDateTime now = QDateTime::currentDateTime();
    // Start and end are both set to now as a valid beginning; the first record replaces them with
    // real terms.
    m_terms.start = now;
    m_terms.end = now;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Page 0 is the blank one for waiting and page 1 "not found"; `refresh()` picks these two by
    // index. The content joins later as a third page and is picked by pointer.
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);
    // Waiting for the first record: the busy layer shows the progress.
    m_stack->addWidget(new QWidget);
    m_stack->addWidget(sub_ui::notFoundLabel(QStringLiteral("devirNotFound")));

    // Both signals lead to the same full redraw, so code that changes the target needs to emit
    // just `targetChanged()` and need not know which sections depend on it.
    connect(this, &PackageSubPage::stateChanged, this, &PaketDevretmeSub::refresh);
    connect(this, &PaketDevretmeSub::targetChanged, this, &PaketDevretmeSub::refresh);
}

PaketDevretmeSub::~PaketDevretmeSub() = default;

// Changes the terms alone and draws nothing; the widgets may not even exist at the first record.
// Drawing is left to `refresh()`.
void PaketDevretmeSub::recordFetched()
{
    // The days are counted afresh from now; a start picked before is given up.
    m_terms = package_detail::transferTerms(*record(), QDateTime::currentDateTime(), m_terms.days);
}

// The common way in for the date field, the "bugunden_baslat" button and the "sonuna_ekle"
// buttons. An invalid date is ignored and the old terms stay.
void PaketDevretmeSub::setStart(const QDateTime &start)
{
    if (!start.isValid())
        return;
    // The new terms are derived from the present ones, so the end moves along with the start. The
    // full refresh is needed because the rows of the target's packages are also judged by the
    // start.
    m_terms = package_detail::transferStartingAt(m_terms, tmpl::Template::local(start));
    refresh();
}

// The member is taken by value: the coroutine goes on after the caller's reference may be gone.
// Picking another member while a query runs is allowed and simply starts a newer one.
QCoro::Task<> PaketDevretmeSub::loadTargetPackets(core::ServerRecord member)
{
    if (member.objectId().isEmpty())
        co_return;
    QPointer<PaketDevretmeSub> self(this);
    // Each query draws its own number. If member A gets one and B is then picked, A's number is no
    // longer current and a late answer for A is dropped, so B's card cannot end up above A's
    // packages.
    const quint64 query = m_targetQueries.next();
    m_target = member;
    m_targetPackets.clear();
    // Target, emptied list and loading flag are set together before the signal, so the card and
    // the spinner appear at once and no package of the previous member stays on show during the
    // wait.
    m_targetsLoading = true;
    emit targetChanged();

    // A query function set in `m_targetQuery` takes the place of the API call. Both give the same
    // kind of answer, so the handling below does not differ.
    auto pending = m_targetQuery ? m_targetQuery(userPackId(), member.objectId())
                                 : api().paketDevirSorgula(userPackId(), member.objectId());
    const core::RestResult reply = co_await std::move(pending);
    // An answer for a member cleared or replaced meanwhile belongs to nobody on the page.
    if (!self || !m_targetQueries.isCurrent(query))
        co_return;
    // Reached just for the current query. An outdated answer has returned above, so it cannot
    // switch off the spinner of the newer query still running.
    m_targetsLoading = false;
    // On failure the message is shown and the list stays empty, while the member remains picked.
    if (reply.success)
        m_targetPackets = devirTargetPackets(reply);
    else
        core::MessageDialog::show(QVariant(reply.message.value_or(QString())));
    emit targetChanged();
}

void PaketDevretmeSub::resetTarget()
{
    // Makes the answer of a running query outdated, so it cannot fill the list after the member
    // was cleared. That answer then no longer reaches the line that ends the loading state, which
    // is why the flag is reset by hand below.
    m_targetQueries.invalidate();
    m_target.reset();
    m_targetPackets.clear();
    m_targetsLoading = false;
    emit targetChanged();
}

// Without a target the user is told to pick one; without a record, or during a save, it ends
// silently. Nothing is sent before the question has been answered with yes.
QCoro::Task<> PaketDevretmeSub::devret()
{
    if (isSaving() || !record())
        co_return;
    if (!m_target) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("devir_musteri_sec"))));
        co_return;
    }
    QPointer<PaketDevretmeSub> self(this);
    // Target and terms are copied before the question. While the dialog is open a refresh could
    // replace `m_terms` or a reset could empty `m_target`; the copies keep the dates and member in
    // the question the same as those sent.
    const core::ServerRecord target = *m_target;
    const package_detail::TransferTerms terms = m_terms;
    // Three lines: the package name, an arrow with the new holder's name, and the range from start
    // to end.
    const QString description = record()->packName + QStringLiteral("\n\u2192 ") +
                                target.get(QStringLiteral("nameSurname")).toString() +
                                QLatin1Char('\n') +
                                devirRange(devirDay(terms.start), devirDay(terms.end));
    widget::ConfirmOptions question;
    question.title = Lang::txt(QStringLiteral("paket_devredilecek"));
    question.description = description;
    // The package closes for its holder: there is no way back.
    question.destructive = true;
    auto asking = widget::Template::confirmDialog(this, {}, question);
    const bool confirmed = co_await std::move(asking);
    // `self` is tested first, as the page may have been closed while the dialog was open. What
    // follows calls members of the page.
    if (!self || !confirmed)
        co_return;

    PackageTransfer transfer;
    transfer.userPackId = userPackId();
    transfer.targetUserId = target.objectId();
    transfer.startDate = package_detail::transferDateText(terms.start);
    transfer.expiryDate = package_detail::transferDateText(terms.end);
    // The credits are 64 bits wide and the field is an int, so the value is limited before the
    // cast: -1 becomes 0, and 3000000000 becomes INT_MAX instead of wrapping to some other number.
    transfer.creditCount = int(std::clamp<qint64>(terms.credits, 0, INT_MAX));
    // Joins the values that tell one transfer from another, so a changed member, start, end or
    // count gives a different text. The package id is not among them, as the page belongs to one
    // package.
    const QString sent = QStringList{transfer.targetUserId, transfer.startDate, transfer.expiryDate,
                                     QString::number(transfer.creditCount)}
                             .join(QLatin1Char('|'));
    // Started apart from the await: temporaries inside a co_await expression are not safe
    // with every compiler this builds with.
    auto change = runChange(
        sent, [transfer](AbonelikApi &client) { return client.paketAktariminiYap(transfer); },
        QStringLiteral("paket_devredildi"));
    // The result is not used and no member is touched afterwards, so this wait needs no test of
    // `self`.
    co_await std::move(change);
}

// ---- view -----------------------------------------------------------------------------------

void PaketDevretmeSub::buildContent()
{
    // Creates the widgets that last as long as the page and fills in none of the changing values;
    // `refresh()` calls the methods that do so right after. It must run once, since a second run
    // would add a second content page and redirect the member pointers.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPointer<PaketDevretmeSub> self(this);

    // Summary: what goes over, and when.
    auto *summary = new QWidget;
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(12);
    // An empty holder at first: the tiles inside are replaced by `refreshSummary()` whenever the
    // terms change.
    m_tiles = new QWidget(summary);
    summaryColumn->addWidget(m_tiles);

    auto *dates = new QHBoxLayout;
    dates->setSpacing(16);
    constexpr int dateWidth = 180;
    m_startText = new widget::TextController({}, this);
    widget::SDateInput::Options dateOptions;
    dateOptions.type = QStringLiteral("date");
    dateOptions.controller = m_startText;
    // Counted from midnight, so that today itself remains within the allowed days whatever the
    // hour.
    dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    dateOptions.width = dateWidth;
    // Just the day of the picked value is used; `pickedStartOf()` decides the time that goes with
    // it. The test for a valid date keeps a cleared field from reaching the terms.
    m_startInput = new widget::SDateInput(
        [self](QDateTime picked) {
            if (self && picked.isValid())
                self->setStart(package_detail::pickedStartOf(picked.date()));
        },
        dateOptions);
    m_startInput->setObjectName(QStringLiteral("devirStartInput"));
    m_startInput->setMinimumWidth(dateWidth);
    dates->addWidget(sub_ui::field(m_startInput, Lang::txt(QStringLiteral("baslama_tarihi"))));
    // The end follows the start and the days; it reads like the field beside it, but greyed.
    m_endText = new QLabel;
    m_endText->setObjectName(QStringLiteral("devirEndText"));
    m_endText->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    m_endText->setFont(widget::style::font(14, 400));
    m_endText->setFixedWidth(dateWidth);
    // Takes its least height from the date field, so that the two boxes stand level in the row.
    m_endText->setMinimumHeight(m_startInput->sizeHint().height());
    m_endText->setStyleSheet(
        QStringLiteral("#devirEndText { border: 1px solid %1; border-radius: 4px;"
                       " padding: 0 6px; color: %2; background-color: %3; }")
            .arg(widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.3)),
                 widget::cssColor(sub_ui::mutedColor()),
                 widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.05))));
    dates->addWidget(sub_ui::field(m_endText, Lang::txt(QStringLiteral("bitis_tarihi"))));
    dates->addStretch(1);
    summaryColumn->addLayout(dates);

    m_todayButton =
        widget::flatButton(Lang::txt(QStringLiteral("bugunden_baslat")), Qt::transparent,
                           colors.primary, summary, QStringLiteral("refresh"));
    m_todayButton->setObjectName(QStringLiteral("devirTodayButton"));
    // Appended to the style the button already has; setting the new rule alone would wipe out its
    // colours.
    m_todayButton->setStyleSheet(m_todayButton->styleSheet() +
                                 QStringLiteral("QPushButton{font-size:13px;padding:4px 8px;}"));
    connect(m_todayButton, &QPushButton::clicked, this,
            [this] { setStart(QDateTime::currentDateTime()); });
    auto *todayRow = new QHBoxLayout;
    todayRow->addWidget(m_todayButton);
    todayRow->addStretch(1);
    summaryColumn->addLayout(todayRow);

    // Target member: the search bar until one is picked, then its card.
    auto *target = new QWidget;
    auto *targetColumn = new QVBoxLayout(target);
    targetColumn->setContentsMargins(0, 0, 0, 0);
    targetColumn->setSpacing(0);
    // The popup's callback starts the query and returns at once. It holds a QPointer, so a
    // selection that arrives after the page is gone does nothing.
    m_search = sub_member::memberSearchBar(
        Lang::txt(QStringLiteral("devir_musteri_sec")),
        [self](const core::ServerRecord &member) {
            if (self)
                core::fireAndForget(self->loadTargetPackets(member), "transfer target packets");
        },
        std::nullopt, target);
    m_search->setObjectName(QStringLiteral("devirMemberSearch"));
    targetColumn->addWidget(m_search);
    m_card = new QWidget(target);
    targetColumn->addWidget(m_card);

    // The target's packages and the confirmation show only with a target.
    m_packetsSection = new QWidget;
    m_packetsSection->setObjectName(QStringLiteral("devirPacketsSection"));

    auto *confirm = new QWidget;
    auto *confirmColumn = new QVBoxLayout(confirm);
    confirmColumn->setContentsMargins(0, 0, 0, 0);
    confirmColumn->setSpacing(10);
    confirmColumn->addWidget(sub_ui::infoBanner(QStringLiteral("warning_amber"),
                                                Lang::txt(QStringLiteral("paket_devretme_uyari")),
                                                sub_ui::orange700()));
    // Holder for the old and new values, filled by `refreshConfirmation()`. The warning above and
    // the button below it stay the same widgets throughout.
    m_compareRows = new QWidget(confirm);
    confirmColumn->addWidget(m_compareRows);
    m_transferButton = new widget::SButtonGrandient(
        Lang::txt(QStringLiteral("paketi_devret")),
        [self] {
            if (self && !self->isSaving())
                core::fireAndForget(self->devret(), "package transfer");
        },
        {.colorTop = tmpl::Template::colorRed().lighter(115),
         .colorBottom = tmpl::Template::colorRed(),
         .height = 44});
    m_transferButton->setObjectName(QStringLiteral("devirTransferButton"));
    m_transferButton->setFixedWidth(200);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_transferButton);
    confirmColumn->addLayout(buttonRow);

    m_confirmSection =
        sub_ui::section(QStringLiteral("verified"), Lang::txt(QStringLiteral("ozet")), confirm);
    m_confirmSection->setObjectName(QStringLiteral("devirConfirmSection"));

    m_content = sub_ui::pageScaffold(
        {sub_ui::section(QStringLiteral("swap_horiz"),
                         Lang::txt(QStringLiteral("devredilecek_degerler")), summary,
                         Lang::txt(QStringLiteral("devredilecek_degerler_aciklama"))),
         sub_ui::section(QStringLiteral("person_search"), Lang::txt(QStringLiteral("hedef_abone")),
                         target, Lang::txt(QStringLiteral("hedef_abone_aciklama"))),
         m_packetsSection, m_confirmSection});
    m_stack->addWidget(m_content);
}

// Redraws from the state and changes none of it, so it can be called as often as needed. Without a
// record it shows the blank page while loading and "not found" otherwise, and returns early
// because the methods below read the record and the built widgets.
void PaketDevretmeSub::refresh()
{
    if (!record()) {
        m_stack->setCurrentIndex(isLoading() ? 0 : 1);
        return;
    }
    // Building waits for the first record. The content pointer then marks it as done, and later
    // refreshes reuse the same widgets.
    if (!m_content)
        buildContent();
    m_stack->setCurrentWidget(m_content);
    refreshSummary();
    refreshTarget();
    refreshTargetPackets();
    refreshConfirmation();
}

void PaketDevretmeSub::refreshSummary()
{
    auto *tiles = new QWidget;
    auto *row = new QHBoxLayout(tiles);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(sub_member::statTile(
        QStringLiteral("event"), Lang::txt(QStringLiteral("devredilecek_gun")),
        QString::number(m_terms.days) + QLatin1Char(' ') + Lang::txt(QStringLiteral("gun")),
        std::nullopt, QStringLiteral("devirDaysValue")));
    row->addWidget(sub_member::statTile(
        QStringLiteral("confirmation_number"), Lang::txt(QStringLiteral("devredilecek_seans")),
        QString::number(m_terms.credits), std::nullopt, QStringLiteral("devirCreditsValue")));
    row->addStretch(1);
    sub_member::replaceContent(m_tiles, tiles);

    // Shown as "dd/MM/yyyy" by the field; written in a form it reads back.
    const QString startText = m_terms.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Writes to the field just when the start really differs, so a refresh caused by something
    // else, such as a new target, leaves the field and its cursor alone.
    if (m_startText->text() != startText)
        m_startText->setText(startText);
    m_endText->setText(devirDay(m_terms.end));
    // Judged against the current time at each refresh, so the button comes and goes with the
    // chosen start.
    m_todayButton->setVisible(
        package_detail::offersStartToday(m_terms.start, QDateTime::currentDateTime()));
}

// Search bar and card exclude each other: exactly one of them is visible, depending on whether a
// target is set. Clearing the card calls `resetTarget()`, whose signal leads back here and brings
// the search bar back.
void PaketDevretmeSub::refreshTarget()
{
    m_search->setVisible(!m_target);
    QPointer<PaketDevretmeSub> self(this);
    sub_member::replaceContent(m_card, m_target
                                           ? sub_member::memberCard(*m_target, true,
                                                                    [self] {
                                                                        if (self)
                                                                            self->resetTarget();
                                                                    })
                                           : nullptr);
    m_card->setVisible(bool(m_target));
}

// Builds one row from the package's raw JSON. A missing name gives an empty label and a missing
// date an empty side of the range, so an incomplete package still gets its row.
QWidget *PaketDevretmeSub::targetPacketRow(const QJsonObject &packet)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("devirTargetPacket"));
    row->setStyleSheet(
        QStringLiteral("#devirTargetPacket { border-bottom: 1px solid %1; }")
            .arg(widget::cssColor(widget::style::withOpacity(colors.outlineOrFallback(), 0.2))));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(10);
    // A missing flag counts as false, so such a package gets the timer icon of a package without
    // sessions.
    const bool creditable = packet.value(QLatin1String("isCreditable")).toBool(false);
    layout->addWidget(widget::iconLabel(creditable ? QStringLiteral("confirmation_number")
                                                   : QStringLiteral("timer"),
                                        colors.primary, 20, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *name = devirText(packet.value(QLatin1String("packName")).toString(), 14, true,
                             colors.onSurface, row);
    name->setObjectName(QStringLiteral("devirTargetPacketName"));
    texts->addWidget(name);
    texts->addWidget(
        devirText(devirRange(devirRecordDay(packet.value(QLatin1String("startDate"))),
                             devirRecordDay(packet.value(QLatin1String("expiryDate")))),
                  12, false, sub_ui::mutedColor(), row));
    layout->addLayout(texts, 1);

    // The placement depends on `m_terms.start` as well as on the package. A row is therefore valid
    // just for the start it was built with, and is made anew at each refresh.
    switch (package_detail::targetPlacement(packet, m_terms.start)) {
    case package_detail::TargetPlacement::Placed: {
        auto *placed = new QWidget(row);
        placed->setObjectName(QStringLiteral("devirPlaced"));
        auto *placedRow = new QHBoxLayout(placed);
        placedRow->setContentsMargins(0, 0, 0, 0);
        placedRow->setSpacing(4);
        placedRow->addWidget(
            widget::iconLabel(QStringLiteral("check_circle"), sub_ui::green700(), 18, placed));
        placedRow->addWidget(widget::textLabel(Lang::txt(QStringLiteral("sonuna_eklendi")), 12,
                                               true, sub_ui::green700(), placed));
        layout->addWidget(placed);
        break;
    }
    case package_detail::TargetPlacement::CanAppend: {
        // Dereferenced without a test: `CanAppend` stands for a package with an end, and one
        // without is reported as `NoEnd`. The end is copied into the click handler, since `packet`
        // is a reference that the row outlives.
        const QDateTime end = *package_detail::targetPackageEnd(packet);
        QPushButton *append = widget::flatButton(Lang::txt(QStringLiteral("sonuna_ekle")),
                                                 widget::style::withOpacity(colors.primary, 0.12),
                                                 colors.primary, row, QStringLiteral("add"));
        append->setObjectName(QStringLiteral("devirAppendButton"));
        append->setStyleSheet(append->styleSheet() +
                              QStringLiteral("QPushButton{font-size:13px;padding:4px 12px;}"));
        QPointer<PaketDevretmeSub> self(this);
        // Makes the transfer begin where this package ends. `setStart()` refreshes the page, which
        // replaces this row by one judged against the new start.
        connect(append, &QPushButton::clicked, this, [self, end] {
            if (self)
                self->setStart(end);
        });
        layout->addWidget(append);
        break;
    }
    // With no end there is nothing to append to, so the row shows name and dates without a mark or
    // button.
    case package_detail::TargetPlacement::NoEnd:
        break;
    }
    return row;
}

void PaketDevretmeSub::refreshTargetPackets()
{
    m_packetsSection->setVisible(bool(m_target));
    if (!m_target) {
        sub_member::replaceContent(m_packetsSection, nullptr);
        return;
    }
    QWidget *content = nullptr;
    QString description;
    // Tested before the empty list, because the list is also empty during a query. In the other
    // order the page would say that the member has no packages before the answer is there.
    if (m_targetsLoading) {
        content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->addStretch(1);
        row->addWidget(new widget::BusySpinner(28, content));
        row->addStretch(1);
        content->setObjectName(QStringLiteral("devirPacketsLoading"));
    } else if (m_targetPackets.isEmpty()) {
        content = sub_ui::infoBanner(QStringLiteral("info"),
                                     Lang::txt(QStringLiteral("hedef_kullanicinin_paketi_yok")));
    } else {
        description = Lang::txt(QStringLiteral("hedef_paketleri_aciklama"));
        content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        // `std::as_const` keeps the range loop from detaching the shared Qt list, which would copy
        // it for mere reading.
        for (const QJsonObject &packet : std::as_const(m_targetPackets))
            rows->addWidget(targetPacketRow(packet));
    }
    sub_member::replaceContent(m_packetsSection,
                               sub_ui::section(QStringLiteral("inventory_2"),
                                               Lang::txt(QStringLiteral("hedef_paketleri")),
                                               content, description));
}

void PaketDevretmeSub::refreshConfirmation()
{
    m_confirmSection->setVisible(bool(m_target));
    // Set before the early return, so the label is also right when the section is hidden now and
    // shown later. It changes to "..." during a save, as `stateChanged` leads to a refresh.
    m_transferButton->label()->setText(isSaving() ? QStringLiteral("...")
                                                  : Lang::txt(QStringLiteral("paketi_devret")));
    if (!m_target) {
        sub_member::replaceContent(m_compareRows, nullptr);
        return;
    }
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The blank stands in the place of the old value: for the member just the new holder is named,
    // while the two rows below compare the dates on record with those of the transfer.
    column->addWidget(sub_ui::compareRow(Lang::txt(QStringLiteral("paket")), QStringLiteral(" "),
                                         m_target->get(QStringLiteral("nameSurname")).toString()));
    column->addWidget(sub_ui::compareRow(Lang::txt(QStringLiteral("baslama")),
                                         devirDay(record()->startDate), devirDay(m_terms.start)));
    column->addWidget(sub_ui::compareRow(Lang::txt(QStringLiteral("bitis")),
                                         devirDay(record()->expiryDate), devirDay(m_terms.end)));
    // The finished rows go in as one widget, replacing the previous set, so repeated refreshes do
    // not pile up rows.
    sub_member::replaceContent(m_compareRows, rows);
}

} // namespace abonelik
