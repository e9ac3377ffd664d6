/*
 * Shows a member's guest passes with a total and a monthly count, cancels a pass after a
 * confirmation and records a new one through a popup. The page holds all state, the popup's
 * choices included, and its body is redrawn from that state after each load. The popup's fields
 * write through setters that signal a change; the open dialog then either rebuilds its body or
 * only updates the branch drop-down, depending on a text key of its form. A successful save
 * signals the dialog to close, and the closing leads to a new load, so the list is always taken
 * from the server and never patched locally.
 */
#include "module/geciskontrol/view/profile/misafir_girisi.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/geciskontrol/model/member_entry_rules.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace geciskontrol {

using core::Lang;

namespace {

widget::IconData mgIcon(const char *name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(name))};
}

// An empty list that was passed in is kept as it is; only an absent one falls back to the branch
// notifier. The page calls this once, in its constructor, so branches that change later do not
// reach its drop-down.
QList<core::ServerRecord> mgBranches(const std::optional<QList<core::ServerRecord>> &given)
{
    if (given)
        return *given;
    if (widget::BranchNotifier *branches = branch::branchNotifier())
        return branches->tesisler();
    return {};
}

QLabel *mgText(const QString &text, int size, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The colour is set through the palette and not a style sheet, so the label takes no style
    // sheet of its own and the font set here stays in force.
    label->setFont(widget::style::font(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

//! A small icon-and-text label of a card.
QWidget *mgMetaPill(const char *icon, const QString &text, const QString &name, bool elide,
                    QWidget *parent)
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *pill = new QWidget(parent);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QColor faint = widget::style::withOpacity(colors.textColor(), 0.7);
    row->addWidget(widget::iconLabel(QString::fromLatin1(icon), faint, 14, pill));
    QLabel *label = mgText(text, 12, 400, faint, pill);
    label->setObjectName(name);
    label->setAlignment(widget::lineStart());
    // With the Ignored policy the layout disregards the width the text asks for, so a long name is
    // cut instead of widening the card. The tooltip then holds the full text. The stretch of 1
    // given below lets such a label take the free width, while other labels keep their natural
    // size.
    if (elide) {
        // A long branch name gives way to the card's other parts.
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setToolTip(text);
    }
    row->addWidget(label, elide ? 1 : 0);
    return pill;
}

} // namespace

// A clock can be passed in, and the system's is used when none is. The popup's starting date and
// the monthly count both come from it, so a fixed clock makes them repeatable.
MisafirGirisi::MisafirGirisi(core::ServerRecord member,
                             std::optional<QList<core::ServerRecord>> branches,
                             std::function<QDateTime()> now, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); })
    , m_branches(mgBranches(branches))
{
    setObjectName(QStringLiteral("misafirGirisi"));
    m_date = m_now();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(10, 10, 10, 10);
    m_column->setSpacing(10);
    // The body already has its layout at this point, as QScrollArea needs; a layout added after
    // setWidget() would leave the body invisible.
    scroll->setWidget(body);
    outer->addWidget(scroll);
    // Drawn once before the load starts, so the page has content while the request is out; load()
    // draws it again when the reply is in.
    rebuild();
    core::fireAndForget(load(), "guest passes load");
}

// Fetches the passes and redraws the page. It runs at the start, after a cancel and after the
// popup closes, so calls can overlap; each takes a new number from m_loads and only the newest may
// change the page.
QCoro::Task<> MisafirGirisi::load()
{
    QPointer<MisafirGirisi> self(this);
    const quint64 request = m_loads.next();
    GecisKontrolProvider *provider = &m_provider;
    const QString userId = m_member.objectId();
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        this, m_loads, request, [provider, userId] { return provider->misafirGecisleri(userId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // An older reply is dropped without touching m_loading, since the newer request will clear it.
    // If load 1 answers after load 2 was started, load 1 ends here and load 2 fills the list.
    if (!outcome.latest || !self)
        co_return;
    // A failure leaves m_passes as it was, so the user sees the message over the previous list, or
    // over an empty one if nothing was ever loaded.
    if (outcome.ok())
        m_passes = core::resultObjects(outcome.result.results);
    else
        core::MessageDialog::show(outcome.failureNotice());
    // Cleared after a failure as well; otherwise the spinner would stay for good.
    m_loading = false;
    rebuild();
}

// Replaces the whole column by either the spinner alone or the header, the counts and the list.
// Callers change m_loading or m_passes first and then call this, as nothing else brings those two
// to the screen.
void MisafirGirisi::rebuild()
{
    widget::clearLayout(m_column);
    if (m_loading) {
        auto *spinner = widget::loadingPanel(QString(), this);
        spinner->setObjectName(QStringLiteral("misafirLoading"));
        m_column->addWidget(spinner, 1);
        return;
    }
    m_column->addWidget(buildHeader());
    m_column->addWidget(buildStatRow());
    m_column->addWidget(buildListSection());
    m_column->addStretch(1);
}

QWidget *MisafirGirisi::buildHeader()
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mgText(Lang::txt(QStringLiteral("misafir_gecisleri")), 17, 600,
                          colors.textColor(), content),
                   1);
    auto *add = new widget::SButton(
        Lang::txt(QStringLiteral("gecis_ekle")),
        {.onTab = [this] { core::fireAndForget(gecisPopup(), "guest pass popup"); },
         .bgColor = colors.primary,
         .width = 160,
         .height = 42,
         .iconData = mgIcon("add")});
    add->setObjectName(QStringLiteral("gecis_ekle"));
    row->addWidget(add);
    return new widget::SContentPrimaryContainer(content);
}

// Both counts are worked out anew from m_passes at each rebuild, so they cannot drift from the
// list below them.
QWidget *MisafirGirisi::buildStatRow()
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Captures by reference, which works because it is called only within this method, while
    // `row`, `content` and `colors` exist. The equal stretch given to each card splits the width
    // evenly between them.
    const auto statCard = [&](const char *caption, int value, const char *name) {
        auto *card = new QWidget(content);
        card->setObjectName(QString::fromLatin1(name));
        card->setAutoFillBackground(true);
        QPalette palette = card->palette();
        palette.setColor(QPalette::Window, widget::style::withOpacity(colors.primary, 0.08));
        card->setPalette(palette);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(12, 10, 12, 10);
        column->addWidget(mgText(Lang::txt(QString::fromLatin1(caption)), 12, 400,
                                 widget::style::withOpacity(colors.textColor(), 0.7), card));
        QLabel *number = mgText(QString::number(value), 22, 600, colors.textColor(), card);
        number->setObjectName(QStringLiteral("sayi"));
        number->setAlignment(widget::lineStart());
        column->addWidget(number);
        row->addWidget(card, 1);
    };
    statCard("toplam_gecis", int(m_passes.size()), "toplamGecis");
    // The clock is read at drawing time, so a page left open past the end of a month counts for
    // the new month only from its next rebuild on.
    statCard("bu_ay", misafirBuAy(m_passes, m_now()), "buAy");
    return new widget::SContentPrimaryContainer(content);
}

QWidget *MisafirGirisi::buildListSection()
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("misafirListesi"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // With no passes, a badge and a text stand in for the cards, and the method returns before the
    // loop.
    if (m_passes.isEmpty()) {
        auto *empty = new QWidget(section);
        empty->setObjectName(QStringLiteral("misafirBos"));
        auto *lines = new QVBoxLayout(empty);
        QLabel *badge = widget::iconLabel(QStringLiteral("people"), colors.primary, 32, empty);
        badge->setFixedSize(64, 64);
        // The radius is half of the fixed 64-pixel side, which makes the badge a circle; a change
        // of one number needs the other changed too.
        badge->setStyleSheet(
            QStringLiteral("border-radius: 32px; background: %1;")
                .arg(widget::cssColor(widget::style::withOpacity(colors.primary, 0.12))));
        lines->addWidget(badge, 0, Qt::AlignHCenter);
        QLabel *text = mgText(Lang::txt(QStringLiteral("misafir_gecisi_yok")), 14, 500,
                              widget::style::withOpacity(colors.textColor(), 0.7), empty);
        text->setAlignment(Qt::AlignCenter);
        lines->addWidget(text);
        column->addWidget(new widget::SContentPrimaryContainer(empty));
        return section;
    }
    for (const QJsonObject &pass : m_passes)
        column->addWidget(gecisCard(pass));
    return section;
}

// Builds one card from the raw JSON of a pass. Missing fields read as empty strings, so an
// incomplete record still gives a card. The handlers copy the ids they need, because `pass` is a
// reference into m_passes, which the next load replaces.
QWidget *MisafirGirisi::gecisCard(const QJsonObject &pass)
{
    const widget::SchemeColors colors = widget::style::scheme();
    const QString id = pass.value(QStringLiteral("objectId")).toString();
    const QString uname = pass.value(QStringLiteral("uname")).toString();
    const QString referansId = pass.value(QStringLiteral("referansUserId")).toString();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("misafir_") + id);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    // Used by both the avatar and the name. It opens the profile of the referring user and not of
    // the page's member; a pass without that id ignores the click.
    const auto openProfile = [this, referansId, uname] {
        if (referansId.isEmpty())
            return;
        // The ids and the page go in as parameters, which the coroutine's frame keeps. Captures of
        // this temporary lambda would be gone by the time the profile page returns.
        core::fireAndForget(
            [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
                if (!context)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
                co_await std::move(opened);
            }(this, referansId, uname),
            "guest reference profile");
    };
    auto *avatar = new QPushButton(misafirInitials(uname), content);
    avatar->setObjectName(QStringLiteral("misafirAvatar"));
    avatar->setFixedSize(42, 42);
    avatar->setFlat(true);
    avatar->setCursor(Qt::PointingHandCursor);
    avatar->setFont(widget::style::font(14, 600));
    // A radius of 21 on the fixed 42-pixel square gives a round avatar.
    avatar->setStyleSheet(
        QStringLiteral("QPushButton { border-radius: 21px; background: %1; "
                       "color: %2; }")
            .arg(widget::cssColor(widget::style::withOpacity(colors.primary, 0.14)),
                 widget::cssColor(colors.primary)));
    connect(avatar, &QPushButton::clicked, this, openProfile);
    row->addWidget(avatar);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *name = new QPushButton(uname, content);
    name->setObjectName(QStringLiteral("misafirAdi"));
    name->setFlat(true);
    name->setCursor(Qt::PointingHandCursor);
    name->setFont(widget::style::font(14, 600));
    // Style sheets know only left and right here, so the start side is chosen from the layout
    // direction when the card is built.
    name->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: %2; "
                                       "padding: 0; }")
                            .arg(widget::cssColor(colors.primary),
                                 layoutDirection() == Qt::RightToLeft ? QStringLiteral("right")
                                                                      : QStringLiteral("left")));
    connect(name, &QPushButton::clicked, this, openProfile);
    texts->addWidget(name, 0, widget::lineStart());
    auto *meta = new QHBoxLayout;
    meta->setSpacing(14);
    const QString date = tmpl::Template::getDate(pass.value(QStringLiteral("startDate")),
                                                 QStringLiteral("dd-MM-yyyy"));
    // A pass without a date of use says so rather than showing an empty label.
    meta->addWidget(mgMetaPill("calendar_today",
                               date.isEmpty() ? QStringLiteral("-") : leftToRightText(date),
                               QStringLiteral("misafirTarih"), false, content));
    meta->addWidget(mgMetaPill("apartment", pass.value(QStringLiteral("branchName")).toString(),
                               QStringLiteral("misafirSube"), true, content),
                    1);
    texts->addLayout(meta);
    row->addLayout(texts, 1);

    // Only the id is captured, by copy: onDelete() rebuilds the page, which discards this card and
    // its button while the cancel is still running.
    auto *remove = new widget::SIconButton(
        mgIcon("delete"),
        [this, id](bool, const QString &) { core::fireAndForget(onDelete(id), "guest cancel"); },
        {.bgColor = QColor(0xff, 0xeb, 0xee),
         .iconColor = QColor(0xd3, 0x2f, 0x2f),
         .hideBorder = true});
    remove->setObjectName(QStringLiteral("misafirSil"));
    remove->setFixedSize(34, 34);
    row->addWidget(remove, 0, Qt::AlignVCenter);
    return new widget::SContentPrimaryContainer(content);
}

// Cancels one pass after a confirmation, then loads the list again. The id is a value because it
// is needed after two waits, when the card it came from no longer exists.
QCoro::Task<> MisafirGirisi::onDelete(QString id)
{
    QPointer<MisafirGirisi> self(this);
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, [] {});
    const bool confirmed = co_await std::move(asked);
    // The confirmation may outlast the page, so `self` is tested before any member is touched. A
    // refusal leaves the page as it is.
    if (!confirmed || !self)
        co_return;
    // The spinner replaces the cards during the request, so no second cancel can be started from
    // them. It is load() at the end that clears the flag, so a path that skipped it with the page
    // still open would leave the spinner up.
    m_loading = true;
    rebuild();
    GecisKontrolProvider *provider = &m_provider;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(this, [provider, id] { return provider->misafirGecisIptal(id); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self)
        co_return;
    // A failed cancel does not stop the method: the reload still runs and shows what the server
    // really holds.
    if (!outcome.ok())
        core::MessageDialog::show(outcome.failureNotice());
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
}

// Gives the referring member, or nullopt to clear it. Like the other two setters it stores first
// and signals second, because the listener reads the new state through popupShape() during the
// signal.
void MisafirGirisi::setReferans(std::optional<core::ServerRecord> member)
{
    m_referans = std::move(member);
    emit popupChanged();
}

void MisafirGirisi::setBranch(std::optional<core::ServerRecord> branch)
{
    m_branch = std::move(branch);
    emit popupChanged();
}

void MisafirGirisi::setDate(std::optional<QDateTime> date)
{
    m_date = std::move(date);
    emit popupChanged();
}

// Returns true only when the pass was recorded; a save already running, a missing field, a failed
// request or a closed page all give false.
QCoro::Task<bool> MisafirGirisi::save()
{
    // A second "kaydet" while the first is out would record the guest pass twice.
    if (m_saving)
        co_return false;
    // The date, the referring member and the branch are all required. This test must come before
    // the values are read below, since reading an empty optional is undefined.
    if (!m_date || !m_referans || !m_branch) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("tum_alanlari_secin")));
        co_return false;
    }
    QPointer<MisafirGirisi> self(this);
    GecisKontrolProvider *provider = &m_provider;
    // The values are copied before the request starts, so a later change of the popup's choices
    // cannot alter what is sent.
    const QString branchId = m_branch->objectId();
    const QString referansId = m_referans->objectId();
    const QDateTime date = *m_date;
    const QString userId = m_member.objectId();
    // Each switch of the flag also signals a change. When it goes on, the popup's key becomes
    // "saving" and its form gives way to a busy bar; when it goes off, the form comes back with
    // the choices still held by the page.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_saving = on;
        emit popupChanged();
    }};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, [provider, branchId, referansId, date, userId] {
            return provider->misafirGecisEkle(branchId, referansId, date, userId);
        });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!saved || !self)
        co_return false;
    core::MessageDialog::show(Lang::txt(QStringLiteral("misafir_gecisi_eklendi")),
                              core::MessageDialogType::success);
    // The open dialog listens for this and closes itself, which lets gecisPopup() continue to its
    // reload. No pass is added to m_passes here.
    emit popupDone();
    co_return true;
}

// Names the form the popup body must have: "saving", "pick", or "chosen" followed by the member's
// id and names. The branch and the date are left out on purpose of the comparison, so choosing
// them keeps the widgets in use, while swapping one member for another alters the key and redraws
// the name.
QString MisafirGirisi::popupShape() const
{
    if (m_saving)
        return QStringLiteral("saving");
    if (!m_referans)
        return QStringLiteral("pick");
    return QStringLiteral("chosen\n") + m_referans->objectId() + u'\n' +
           m_referans->get(QStringLiteral("uname")).toString() + u'\n' +
           m_referans->get(QStringLiteral("nameSurname")).toString();
}

// Called for a change that leaves the popup's form as it was. In the "saving" and "pick" forms
// there is no drop-down, so m_popupBranches is null and nothing happens.
void MisafirGirisi::followPopup()
{
    // The date field shows the date picked in it; the drop-down is told a branch chosen
    // elsewhere, in place.
    if (m_popupBranches)
        m_popupBranches->setSelected(m_branch);
}

QWidget *MisafirGirisi::popupBody()
{
    // Records the form being built, for the next change to be compared with. The old drop-down is
    // forgotten at the same time, since the forms that return early below do not create a new one.
    m_popupShape = popupShape();
    m_popupBranches.clear();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("misafirPopupBody"));
    content->setMinimumWidth(420);
    auto *layout = new QVBoxLayout(content);
    if (m_saving) {
        layout->addWidget(widget::busyBar(QStringLiteral("misafirSaving"), content));
        return content;
    }
    // Without a referring member only the picker is shown. A pick calls setReferans(), the key
    // moves from "pick" to "chosen", and the body is built again with the branch and date fields.
    if (!m_referans) {
        auto *face = new widget::SButton(
            Lang::txt(QStringLiteral("referans_abone_secin")),
            {.width = widget::SButton::fill, .height = 46, .iconData = mgIcon("search")});
        face->setObjectName(QStringLiteral("referans_abone_secin"));
        auto *pick = new usersearch::UserSelectPopup(
            face, [this](const core::ServerRecord &member) { setReferans(member); });
        pick->setObjectName(QStringLiteral("referansSecici"));
        layout->addWidget(new widget::SContentPrimaryContainer(pick));
        layout->addStretch(1);
        return content;
    }
    auto *chosen = new QWidget;
    auto *row = new QHBoxLayout(chosen);
    row->setContentsMargins(0, 0, 0, 0);
    // Clearing the member takes the popup back to the picker. The branch and the date stay in the
    // page, so both fields show them again after another member is picked.
    auto *clear = new widget::SIconButton(
        mgIcon("close"), [this](bool, const QString &) { setReferans(std::nullopt); },
        {.bgColor = QColor(0xd3, 0x2f, 0x2f), .iconColor = Qt::white, .hideBorder = true});
    clear->setObjectName(QStringLiteral("referansTemizle"));
    row->addWidget(clear);
    // The uname is preferred, and nameSurname is used when it is empty. Both are part of
    // popupShape(), so a change in either redraws this label.
    QLabel *name = mgText(m_referans->get(QStringLiteral("uname")).toString().isEmpty()
                              ? m_referans->get(QStringLiteral("nameSurname")).toString()
                              : m_referans->get(QStringLiteral("uname")).toString(),
                          14, 700, widget::style::scheme().textColor(), chosen);
    name->setObjectName(QStringLiteral("referansAdi"));
    name->setAlignment(widget::lineStart());
    row->addWidget(name, 1);
    layout->addWidget(new widget::SInputContainer(
        chosen, {.title = Lang::txt(QStringLiteral("referans_abone"))}));

    auto *branches = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [this](std::optional<core::ServerRecord> branch) { setBranch(std::move(branch)); },
        {.hepsiEkle = false, .selectedItem = m_branch, .useBorder = true});
    branches->setObjectName(QStringLiteral("misafirSube"));
    // Set only after the widget exists, so that followPopup() can pass a newly chosen branch to it
    // without a rebuild.
    m_popupBranches = branches;
    layout->addWidget(
        new widget::SInputContainer(branches, {.title = Lang::txt(QStringLiteral("sube"))}));

    auto *date = new widget::SDateInput(
        [this](QDateTime value) {
            // An invalid date is stored as none, so save() refuses it along with the other missing
            // fields instead of sending it.
            setDate(value.isValid() ? std::optional<QDateTime>(value) : std::nullopt);
        },
        {.type = QStringLiteral("date"), .initalizedValue = m_date});
    date->setObjectName(QStringLiteral("misafirTarih"));
    layout->addWidget(new widget::SInputContainer(
        date, {.title = Lang::txt(QStringLiteral("tesisi_kullanim_tarihi"))}));
    return content;
}

// The button does not look at the form: it can be pressed with fields missing or during a save,
// and save() itself turns both down.
QWidget *MisafirGirisi::popupFooter()
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    auto *save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), {.onTab = [this] {
                                         // The page goes in as a guarded parameter held by the
                                         // coroutine's frame, not as a capture of the temporary
                                         // lambda.
                                         core::fireAndForget(
                                             [](QPointer<MisafirGirisi> self) -> QCoro::Task<> {
                                                 if (!self)
                                                     co_return;
                                                 QCoro::Task<bool> saving = self->save();
                                                 co_await std::move(saving);
                                             }(this),
                                             "guest pass save");
                                     }});
    save->setObjectName(QStringLiteral("kaydet"));
    row->addStretch(1);
    row->addWidget(save);
    row->addStretch(1);
    return footer;
}

// Opens the popup on fresh state and reloads the list once it is closed. It stays suspended as
// long as the dialog is open; the choices made meanwhile arrive through the setters.
QCoro::Task<> MisafirGirisi::gecisPopup()
{
    QPointer<MisafirGirisi> self(this);
    // The member and the date start anew each time, but m_branch is not reset, so the branch
    // chosen last is offered again. This must happen before the dialog opens, because the body is
    // built from these fields.
    m_referans.reset();
    m_date = m_now();
    m_saving = false;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yeni_misafir_gecisi"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("add"), Qt::white);
    options.autoSize = true;
    options.constraints = QSize(520, 560);
    core::DialogBodyBuilder body = [self](core::Context context,
                                          core::DialogRefresh refresh) -> QWidget * {
        // The dialog can ask for a body after the page is gone; it then gets an empty widget, as a
        // builder has to return one.
        if (!self)
            return new QWidget;
        QPointer<core::OverlayDialog> dialog = qobject_cast<core::OverlayDialog *>(context);
        // One connection per dialog: the body follows the page's choices (built anew only when
        // its shape changes, so a drop-down keeps the focus after a choice) and closes once the
        // guest pass is recorded.
        if (dialog && !dialog->property("misafirBound").toBool()) {
            // The mark sits on the dialog because this builder runs again at every refresh.
            // Without it each refresh would add another pair of connections, and one change would
            // then refresh the body several times.
            dialog->setProperty("misafirBound", true);
            // The dialog is the receiver, so Qt drops both connections when it is destroyed, and a
            // later popup is not disturbed by an earlier one.
            QObject::connect(self, &MisafirGirisi::popupChanged, dialog, [self, refresh] {
                if (!self)
                    return;
                // Picking a member turns "pick" into "chosen…" and refreshes the body; choosing a
                // branch afterwards leaves the key equal, so only followPopup() runs. The refresh
                // gets an empty function because the page's state has already been changed by the
                // setter.
                if (self->popupShape() != self->m_popupShape)
                    refresh([] {});
                else
                    self->followPopup();
            });
            QObject::connect(self, &MisafirGirisi::popupDone, dialog,
                             [dialog] { dialog->closeWith(true); });
        }
        return self->popupBody();
    };
    options.onBottomWidget = [self](core::Context, core::DialogRefresh) -> QWidget * {
        return self ? self->popupFooter() : new QWidget;
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), this, options);
    co_await std::move(shown);
    // The page may have been destroyed while the dialog was open, and load() works on its members,
    // so this test has to come first.
    if (!self)
        co_return;
    // However it closed, the list may have changed.
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
}

} // namespace geciskontrol
