/*
 * Builds the permission page of one edited user inside a scroll area and keeps it in step with the
 * notifier that holds the user. relayout() replaces the page with the one that the user's flags
 * and the chosen tab call for, and addToggle() files the toggles by key. A tap goes through
 * onTap() to the notifier, whose change signal comes back to notifierChanged(). That compares a
 * fresh snapshot with the last one and either restyles toggles in place or, when something that
 * shapes the page changed, calls relayout(). Build methods mark such keys with dependOn().
 */
#include "module/brinvale/view/profile/role_widget.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/brinvale/brinvale_constants.h"
#include "module/brinvale/notifier/profile_yetki_notifier.h"
#include "module/brinvale/view/profile/legacy_yetki_catalogue.h"
#include "module/brinvale/view/profile/yetki_sablon_actions.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/divider.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace brinvale {

using core::Lang;
using Group = core::CoreAuthModelGroup;
using Form = AuthorityToggle::Form;

namespace {

// The names from here to v1antrenor are pages of the notifier: relayout() compares them with
// page(), and buildTabs() hands them to setPage().
const QString kRolePanel = QStringLiteral("panel");
const QString kRolePersonel = QStringLiteral("personel");
const QString kRoleOzel = QStringLiteral("ozel");
const QString kRoleSuper = QStringLiteral("super");
const QString kRoleV1 = QStringLiteral("v1");
const QString kRoleV1Antrenor = QStringLiteral("v1antrenor");
// The two group names serve as values of m_selectedGroup, as translation keys of the filter
// buttons and as part of their object names.
const QString kRoleTemel = QStringLiteral("temel");
const QString kRoleGelismis = QStringLiteral("gelismis");
const QString kRolePanelShow = QStringLiteral("PanelShow");
const QString kRoleAdminKey = QStringLiteral("Admin");
const QString kRoleBranchPrefix = QStringLiteral("branch-");

const QColor kRoleRed(0xe5, 0x39, 0x35);
const QColor kRoleGreen(0x2e, 0x7d, 0x32);
const QColor kRoleOrange(0xfb, 0x8c, 0x00);
const QColor kRoleBlue(0x1e, 0x88, 0xe5);

// A flag that is absent or is not a JSON boolean reads as false.
bool roleFlag(const core::ServerRecord &user, const char *name)
{
    return user.get(QLatin1String(name)).toBool();
}

QLabel *roleHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget::style::font(22, 700));
    label->setWordWrap(true);
    return label;
}

// The pixmap is made for the device pixel ratio of the parent, so the parent must not be null.
QLabel *roleIconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The standart type gives an invalid QColor, that is, no colour of its own. The switch has no
// default, which lets the compiler warn when an icon type is added.
QColor roleIconColor(core::CoreAuthIconType type)
{
    switch (type) {
    case core::CoreAuthIconType::danger:
        return kRoleRed;
    case core::CoreAuthIconType::warning:
        return kRoleOrange;
    case core::CoreAuthIconType::info:
        return kRoleBlue;
    case core::CoreAuthIconType::success:
        return kRoleGreen;
    case core::CoreAuthIconType::standart:
        break;
    }
    return {};
}

// An entry marked tumu passes whatever is selected. The other two match their own choice alone, so
// choosing gelismis hides the temel entries rather than adding to them.
bool roleGroupPasses(Group group, const QString &selected)
{
    switch (group) {
    case Group::tumu:
        return true;
    case Group::temel:
        return selected == kRoleTemel;
    case Group::gelismis:
        return selected == kRoleGelismis;
    }
    return false;
}

//! The toggle of a module entry: label its name (else the code), its icon in its colour.
AuthorityToggle::Face roleEntryFace(const core::CoreAuthModel &entry, QString key, int indent)
{
    AuthorityToggle::Face face;
    // The caller builds the key because its form differs by page: the bare code, "branch-" plus
    // the code, or module name, dash and code.
    face.key = std::move(key);
    face.labelKey = entry.name.isEmpty() ? entry.code : entry.name;
    if (entry.icon) {
        face.icon = widget::IconData{tmpl::MaterialIcon::codePoint(*entry.icon)};
        face.iconColor = roleIconColor(entry.iconType);
    }
    face.indent = indent;
    return face;
}

//! Two buttons side by side, one above the other below 768 logical pixels.
class RoleResponsivePair : public QWidget
{
public:
    // addWidget() makes this widget the parent of both buttons, so the caller may create them
    // without one.
    RoleResponsivePair(QWidget *first, QWidget *second, QWidget *parent)
        : QWidget(parent)
        , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(10);
        m_layout->addWidget(first, 1);
        m_layout->addWidget(second, 1);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // Goes by the width of this widget, not of the window: at 767 the buttons stack, at 768
        // they share the row equally.
        m_layout->setDirection(width() < 768 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        QWidget::resizeEvent(event);
    }

private:
    QBoxLayout *m_layout;
};

widget::SButton *roleFullButton(const QString &labelKey, const QColor &color, const QString &icon,
                                std::function<void()> onTap, QWidget *parent)
{
    widget::SButton::Options options;
    options.onTab = std::move(onTap);
    options.bgColor = color;
    options.width = widget::SButton::fill;
    options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(icon)};
    auto *button = new widget::SButton(Lang::txt(labelKey), options, parent);
    // The untranslated key is the object name, so the button can be found whatever the language.
    button->setObjectName(labelKey);
    return button;
}

} // namespace

// The notifier may be null: the page then holds nothing and held() answers false.
RoleWidget::RoleWidget(ProfileYetkiNotifier *notifier, bool v1Mode, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_v1Mode(v1Mode)
{
    setObjectName(QStringLiteral("roleWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("roleScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll);
    if (m_notifier)
        connect(m_notifier, &core::ChangeNotifier::changed, this, &RoleWidget::notifierChanged);
    // Builds the first page and also fills m_seen, which notifierChanged() needs as the state to
    // compare with.
    relayout();
}

RoleWidget::~RoleWidget() = default;

// A missing authorities object, a missing key and a value other than true give false alike.
bool RoleWidget::isModuleAuthorized(const QString &key, const core::ServerRecord &user)
{
    return user.get(QStringLiteral("authorities")).toObject().value(key).toBool();
}

bool RoleWidget::held(const QString &key) const
{
    return m_notifier && isModuleAuthorized(key, m_notifier->user());
}

QStringList RoleWidget::tabKeys() const
{
    return m_tabKeys;
}

// One key can have several toggles on the page. Those whose widget has been deleted in the
// meantime are left out.
QList<AuthorityToggle *> RoleWidget::toggles(const QString &key) const
{
    QList<AuthorityToggle *> found;
    for (const QPointer<AuthorityToggle> &toggle : m_toggles.value(key))
        if (toggle)
            found.append(toggle);
    return found;
}

QStringList RoleWidget::panelModules() const
{
    return m_panelModules;
}

// The field outlives the pages, so its existence says nothing about the current one; m_searchShown
// does.
QLineEdit *RoleWidget::searchBox() const
{
    return m_searchShown ? m_search : nullptr;
}

void RoleWidget::setSelectedGroup(const QString &group)
{
    m_selectedGroup = group;
    relayout();
}

void RoleWidget::setSearchText(const QString &text)
{
    // Both "Kasa " and "kasa" clean to kasa, so typing a space after a word does not rebuild the
    // page.
    const QString cleaned = text.trimmed().toLower();
    if (cleaned == m_searchText)
        return;
    m_searchText = cleaned;
    relayout();
}

// Gives the keys in the order they were first drawn, with a comma after the last one too: keys a
// and b become "a","b",.
QString RoleWidget::keyListText() const
{
    QString text;
    for (const QString &key : m_shownKeys)
        text += u'"' + key + QStringLiteral("\",");
    return text;
}

// The signature gathers what decides which page is built and how it is filtered; a difference
// there means a rebuild. Authorities and pending keys stay outside it so that they can be compared
// key by key.
RoleWidget::Snapshot RoleWidget::snapshot() const
{
    Snapshot now;
    if (!m_notifier)
        return now;
    const core::ServerRecord &user = m_notifier->user();
    // The value itself does not matter to the page: buildAdmin() asks no more than whether it is
    // there and not null.
    const QJsonValue adminId = user.get(QStringLiteral("adminID"));
    // Joined with a control character so that neighbouring values cannot run together: "ab" and
    // "c" stay different from "a" and "bc".
    now.signature = QStringList{m_notifier->page(),
                                user.objectId(),
                                QString::number(roleFlag(user, "isAdmin")),
                                QString::number(!adminId.isUndefined() && !adminId.isNull()),
                                QString::number(roleFlag(user, "isStaff")),
                                QString::number(roleFlag(user, "isCoach")),
                                QString::number(roleFlag(user, "isCashier")),
                                QString::number(roleFlag(user, "isBranchStaff")),
                                m_selectedGroup,
                                m_searchText}
                        .join(QChar(0x1f));
    now.authorities = user.get(QStringLiteral("authorities")).toObject();
    now.pending = m_notifier->pendingRoles();
    return now;
}

// A changed signature rebuilds, a changed key that shapes the layout rebuilds, and other changed
// keys restyle their toggles. The rebuild paths return without touching m_seen, since relayout()
// stores its own snapshot.
void RoleWidget::notifierChanged()
{
    if (!m_notifier)
        return;
    const Snapshot now = snapshot();
    if (now.signature != m_seen.signature) {
        relayout();
        return;
    }
    // Which keys look different now: held state or pending count changed.
    QSet<QString> changed;
    // Walks one object and looks its keys up in the other, where a missing key counts as false. A
    // single walk would miss keys that stand in the other object alone, hence the two calls: a key
    // just added turns up in the first, one just removed in the second.
    const auto compareHeld = [&](const QJsonObject &from, const QJsonObject &to) {
        for (auto it = from.constBegin(); it != from.constEnd(); ++it)
            if (it.value().toBool() != to.value(it.key()).toBool())
                changed.insert(it.key());
    };
    compareHeld(now.authorities, m_seen.authorities);
    compareHeld(m_seen.authorities, now.authorities);
    const QStringList *lists[] = {&now.pending, &m_seen.pending};
    // Counts are compared, not mere presence, as a key may be listed more than once. Going from
    // two entries to one puts the key in the changed set, yet isPending stays true and setState()
    // leaves the look as it is.
    for (const QStringList *list : lists)
        for (const QString &key : *list)
            if (now.pending.count(key) != m_seen.pending.count(key))
                changed.insert(key);
    // The whole set is checked before a toggle is touched, because a rebuild replaces the toggles
    // anyway.
    for (const QString &key : std::as_const(changed)) {
        if (m_layoutKeys.contains(key)) {
            relayout();
            return;
        }
    }
    for (const QString &key : std::as_const(changed)) {
        const bool isHeld = now.authorities.value(key).toBool();
        const bool isPending = now.pending.contains(key);
        for (const QPointer<AuthorityToggle> &toggle : m_toggles.value(key))
            if (toggle)
                toggle->setState(isHeld, isPending);
    }
    m_seen = now;
}

void RoleWidget::relayout()
{
    // Position and focus are read first, as taking the old page apart loses both.
    const int scrollValue = m_scroll->verticalScrollBar()->value();
    const bool searchHadFocus = m_search && m_search->hasFocus();
    // The field is moved out of the page before that page goes. As its child it would be deleted
    // along with the typed text, and since typing itself leads here, the field would vanish after
    // a keystroke.
    if (m_search) {
        m_search->hide();
        m_search->setParent(this);
    }
    // These lists describe one page and are filled again by the build methods. Left over entries
    // would refer to toggles about to be deleted and would cause rebuilds for keys that no longer
    // shape the page.
    m_toggles.clear();
    m_layoutKeys.clear();
    m_shownKeys.clear();
    m_tabKeys.clear();
    m_panelModules.clear();
    m_searchShown = false;
    // The old page may hold the control whose tap led here: it goes once the event is over.
    if (QWidget *old = m_scroll->takeWidget()) {
        // takeWidget() hands ownership to the caller, so the old page has to be deleted here; it
        // is hidden at once because the deletion comes later.
        old->hide();
        old->deleteLater();
    }
    // Made without a parent, as setWidget() below gives it to the scroll area. It is assigned
    // before the build methods run, since they use m_page as the parent of their widgets.
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("rolePage"));
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    if (m_notifier) {
        const core::ServerRecord &user = m_notifier->user();
        // Tested before the admin flag, so an admin who opens their own record gets the lock as
        // well and not the admin buttons.
        if (user.objectId() == core::AccountService::getId()) {
            buildOwnRecord(column);
        } else if (roleFlag(user, "isAdmin")) {
            buildAdmin(column);
        } else {
            // The panel tab is offered for staff and coaches alone, so for others that page gives
            // way to personel. This comes before buildTabs() so that the right tab is marked, and
            // uses the silent setter because a change signal here would start a rebuild inside
            // this one.
            if (!roleFlag(user, "isStaff") && !roleFlag(user, "isCoach") &&
                m_notifier->page() == kRolePanel)
                m_notifier->setPageSilently(kRolePersonel);
            buildTabs(column);
            // Read after the possible switch above. A name that matches none of the branches
            // leaves the tab row alone on the page.
            const QString &page = m_notifier->page();
            if (page == kRolePersonel)
                buildPersonel(column);
            else if (page == kRolePanel)
                buildPanel(column);
            else if (page == kRoleOzel)
                buildOzel(column);
            else if (page == kRoleSuper)
                buildSuper(column);
            else if (page == kRoleV1)
                buildV1(column);
            else if (page == kRoleV1Antrenor)
                buildV1Antrenor(column);
        }
    }
    column->addStretch(1);
    m_scroll->setWidget(m_page);
    // Taken after the build because the page may have been switched on the way. A snapshot from
    // before would differ from the notifier, and the next change would rebuild without need.
    m_seen = snapshot();
    ++m_layoutCount;
    // The range of the scroll bar follows from the height of the page, and a bar cuts off values
    // beyond its range, so the page is sized before the old position is restored.
    m_page->adjustSize();
    widget::restoreScroll(m_scroll->verticalScrollBar(), scrollValue);
    // Hiding the field above took its focus. Without this, typing would stop after each letter
    // that changes the search.
    if (searchHadFocus && m_searchShown)
        m_search->setFocus();
}

AuthorityToggle *RoleWidget::addToggle(QVBoxLayout *into, AuthorityToggle::Face face)
{
    // Copied first, since the face is moved into the toggle and the key is still needed
    // afterwards.
    const QString key = face.key;
    auto *toggle =
        new AuthorityToggle(std::move(face), [this](const QString &k, bool h) { onTap(k, h); });
    const bool pending = m_notifier && m_notifier->pendingRoles().contains(key);
    toggle->setState(held(key), pending);
    // The toggle was made without a parent; adding it to the layout gives it the widget that
    // carries the layout.
    into->addWidget(toggle);
    // A second toggle for the same key is added to the list rather than replacing the first, so
    // that notifierChanged() reaches both. m_shownKeys takes the key once.
    m_toggles[key].append(toggle);
    if (!m_shownKeys.contains(key))
        m_shownKeys.append(key);
    return toggle;
}

// A held key sends "remove", another one "add". Nothing is changed on the page here: the toggle
// follows when the notifier reports the new state, so a request that changes nothing leaves the
// look alone.
void RoleWidget::onTap(const QString &key, bool isHeld)
{
    if (!m_notifier)
        return;
    core::fireAndForget(
        m_notifier->updateRole(key, isHeld ? QStringLiteral("remove") : QStringLiteral("add")),
        "yetki updateRole");
}

QWidget *RoleWidget::box(QWidget *content)
{
    return new widget::SContentPrimaryContainer(content);
}

void RoleWidget::buildOwnRecord(QVBoxLayout *into)
{
    auto *lock = new QWidget(m_page);
    lock->setObjectName(QStringLiteral("ownRecordLock"));
    auto *column = new QVBoxLayout(lock);
    column->addWidget(roleIconLabel(QStringLiteral("warning"), kRoleRed, 70, lock), 0,
                      Qt::AlignHCenter);
    auto *text = new QLabel(Lang::txt(QStringLiteral("kendi_yetkinizi_degistiremezsiniz")), lock);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    // Together with the stretch that relayout() adds at the end, this centres the lock vertically.
    into->addStretch(1);
    into->addWidget(lock);
}

void RoleWidget::buildAdmin(QVBoxLayout *into)
{
    const QJsonValue adminId = m_notifier->user().get(QStringLiteral("adminID"));
    // An admin without an adminID is not verified yet and gets the plain Admin toggle, the same
    // key as on the super page. With one, the badge and the two buttons take its place.
    if (adminId.isUndefined() || adminId.isNull()) {
        addToggle(
            into,
            {.key = kRoleAdminKey, .labelKey = QStringLiteral("admin"), .form = Form::gradient});
        return;
    }
    auto *verified = new QWidget(m_page);
    verified->setObjectName(QStringLiteral("verifiedAdmin"));
    auto *column = new QVBoxLayout(verified);
    column->setSpacing(12);
    column->addWidget(roleIconLabel(QStringLiteral("verified"), kRoleGreen, 80, verified), 0,
                      Qt::AlignHCenter);
    auto *title = new QLabel(Lang::txt(QStringLiteral("dogrulanmis_admin")), verified);
    title->setFont(widget::style::font(16, 700));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QPointer<ProfileYetkiNotifier> notifier = m_notifier;
    // The helper may capture by reference because it is used up within this method. The tap
    // handler inside it runs much later, so it copies what it needs, with the notifier in a
    // QPointer that turns null if the notifier is deleted.
    const auto adminButton = [&](const QString &key, std::optional<QColor> color,
                                 bool removeRight) {
        widget::SButton::Options options;
        options.bgColor = color;
        options.width = 300;
        options.onTab = [this, notifier, removeRight] {
            core::fireAndForget(yetki::cancelAdminVerification(this, notifier, removeRight),
                                "yetki admin verification");
        };
        auto *button = new widget::SButton(Lang::txt(key), options, verified);
        button->setObjectName(key);
        column->addWidget(button, 0, Qt::AlignHCenter);
    };
    // Both buttons run the same action; the last argument tells whether the admin right goes too
    // or just the verification.
    adminButton(QStringLiteral("admin_yetkisini_kaldir"), kRoleRed, true);
    adminButton(QStringLiteral("dogrulamayi_iptal_et"), std::nullopt, false);
    into->addWidget(verified);
}

// Two sources decide the tabs: the staff and coach flags come from the edited user, the admin test
// from the account in session. For example, a coach opened by an account that is not admin shows
// panel and v1antrenor when m_v1Mode is off.
void RoleWidget::buildTabs(QVBoxLayout *into)
{
    const core::ServerRecord &user = m_notifier->user();
    const bool staff = roleFlag(user, "isStaff");
    const bool coach = roleFlag(user, "isCoach");
    const bool admin = core::AccountService::isAdmin();
    struct Tab
    {
        QString key;
        QString label;
        bool shown;
    };
    const Tab legacyTabs[] = {
        {kRoleV1, QStringLiteral("v1_panel_yetkileri"), staff},
        {kRoleV1Antrenor, QStringLiteral("v1_antrenor_yetkileri"), coach},
    };
    const Tab newTabs[] = {
        {kRolePanel,
         m_v1Mode ? QStringLiteral("yeni_panel_yetkileri") : QStringLiteral("panel_yetkileri"),
         staff || coach},
        {kRolePersonel, kRolePersonel, admin},
        {kRoleOzel, QStringLiteral("ozel_yetkiler"), admin},
        {kRoleSuper, QStringLiteral("super_yetkiler"), admin},
    };
    // The arrays have two and four elements and thus different types; as spans they share one
    // type, which the conditional expressions below require.
    const std::span<const Tab> oldLayout(legacyTabs);
    const std::span<const Tab> newLayout(newTabs);
    QList<Tab> tabs;
    // In v1 mode the legacy tabs come first, otherwise last. The order within each group stays the
    // same.
    for (const Tab &tab : m_v1Mode ? oldLayout : newLayout)
        tabs.append(tab);
    for (const Tab &tab : m_v1Mode ? newLayout : oldLayout)
        tabs.append(tab);

    auto *row = new QWidget(m_page);
    row->setObjectName(QStringLiteral("tabRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const widget::SchemeColors colors = widget::style::scheme();
    for (const Tab &tab : std::as_const(tabs)) {
        if (!tab.shown)
            continue;
        auto *button = new QPushButton(Lang::txt(tab.label), row);
        button->setObjectName(QStringLiteral("tab_") + tab.key);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        const bool active = tab.key == m_notifier->page();
        button->setStyleSheet(
            QStringLiteral(
                "QPushButton { color: %1; font-weight: %2; border: none; padding: 6px 10px; }")
                .arg(active ? kRoleRed.name() : colors.textColor().name(),
                     active ? QStringLiteral("700") : QStringLiteral("500")));
        // A copy for the slot, since tab refers to a local list that is gone by the time of a
        // click.
        const QString key = tab.key;
        connect(button, &QPushButton::clicked, this, [this, key] {
            if (m_notifier)
                m_notifier->setPage(key);
        });
        layout->addWidget(button);
        m_tabKeys.append(tab.key);
    }
    layout->addStretch(1);
    if (!m_tabKeys.isEmpty())
        into->addWidget(row);
    else
        delete row; // nothing shown: no tab row at all
}

// The Staff toggle comes first, then a box for each staff entry of the modules. Toggles here use
// the bare code as key, without the module name.
void RoleWidget::buildPersonel(QVBoxLayout *into)
{
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        addToggle(column, {.key = QStringLiteral("Staff"),
                           .labelKey = QStringLiteral("Staff"),
                           .form = Form::gradient});
        into->addWidget(box(content));
    }
    const core::ServerRecord &user = m_notifier->user();
    for (const auto &module : core::ModuleManager::extraModule()) {
        const QList<core::CoreAuthModel> entries = module->staffAuthorizations();
        for (const core::CoreAuthModel &entry : entries) {
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, 0);
            AuthorityToggle::Face face = roleEntryFace(entry, entry.code, 0);
            face.icon = {};
            face.form = Form::gradient;
            addToggle(column, std::move(face));
            if (entry.getUserAuthPage) {
                // The extra page is told about another key than the toggle above it: for a module
                // m with the entry e, the toggle stands for e and the page gets the state of m-e.
                // Both are marked, so a change of either builds the page again.
                const QString moduleKey = module->moduleName() + u'-' + entry.code;
                dependOn(moduleKey);
                dependOn(entry.code);
                if (QWidget *page = entry.getUserAuthPage(this, user, held(moduleKey)))
                    column->addWidget(page);
            }
            into->addWidget(box(content));
        }
    }
}

void RoleWidget::buildOzel(QVBoxLayout *into)
{
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        addToggle(column, {.key = QStringLiteral("PrivateStaff"),
                           .labelKey = QStringLiteral("PrivateStaff")});
        into->addWidget(box(content));
    }
    // Unlike buildPersonel(), this puts the entries of one module together in one box, and a
    // module without entries gets no box at all.
    for (const auto &module : core::ModuleManager::extraModule()) {
        const QList<core::CoreAuthModel> entries = module->otherAuthorizations();
        if (entries.isEmpty())
            continue;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        for (const core::CoreAuthModel &entry : entries) {
            AuthorityToggle::Face face = roleEntryFace(entry, entry.code, 0);
            face.icon = {};
            addToggle(column, std::move(face));
        }
        into->addWidget(box(content));
    }
}

// Reached for users without the isAdmin flag. That flag is part of the signature, so once it is
// set the next change leads to buildAdmin() instead.
void RoleWidget::buildSuper(QVBoxLayout *into)
{
    addToggle(into,
              {.key = kRoleAdminKey, .labelKey = QStringLiteral("admin"), .form = Form::gradient});
    auto *warning = new tmpl::SAlert(Lang::txt(QStringLiteral("admin_yetkisi_cok_tehlikelidir")),
                                     tmpl::AlertType::warning, m_page);
    warning->setObjectName(QStringLiteral("adminWarning"));
    into->addWidget(warning);
    into->addSpacing(15);
}

// The page opens in stages: without PanelShow there is just its toggle, without a held branch the
// branches and a notice, and after that come the tools and the modules.
void RoleWidget::buildPanel(QVBoxLayout *into)
{
    // Marked before the early return; otherwise turning the key on would restyle the toggle and
    // leave the rest of the page missing.
    dependOn(kRolePanelShow);
    addToggle(into, {.key = kRolePanelShow, .labelKey = kRolePanelShow});
    if (!held(kRolePanelShow))
        return;

    // Branch section: the branch module's entries, as "branch-" + code.
    bool anyBranch = false;
    for (const auto &module : core::ModuleManager::extraModule()) {
        if (module->moduleName() != kBranchModuleName || module->hiddenFromPermissionPanel)
            continue;
        into->addWidget(roleHeading(Lang::txt(module->moduleName()), m_page));
        into->addWidget(widget::divider(m_page, widget::DividerLook().framedLine().styledByName(
                                                    QStringLiteral("roleDivider"))));
        // A code that the module lists twice is drawn once, by its first entry.
        QSet<QString> codes;
        const QList<core::CoreAuthModel> entries = module->authorizations();
        for (const core::CoreAuthModel &entry : entries) {
            if (codes.contains(entry.code))
                continue;
            codes.insert(entry.code);
            const QString key = kRoleBranchPrefix + entry.code;
            // Every branch key is marked, because gaining the first branch or losing the last one
            // shows or hides everything below.
            dependOn(key);
            addToggle(into, roleEntryFace(entry, key, 10));
            anyBranch = anyBranch || held(key);
        }
        break;
    }
    // Also the case when there is no branch module or it is hidden: nothing can be held then, and
    // the page ends with the notice.
    if (!anyBranch) {
        auto *notice = new tmpl::SAlert(Lang::txt(QStringLiteral("sube_secimi_yapin")),
                                        tmpl::AlertType::warning, m_page);
        notice->setObjectName(QStringLiteral("subeSecimiNotice"));
        into->addWidget(notice);
        return;
    }

    buildPanelTools(into);

    // The listed modules: by priority (none counts as 99), ties in registration order.
    std::vector<core::AppModule *> listed;
    // Plain pointers for sorting; the module manager keeps the ownership. The branch module is
    // left out since its entries are drawn above.
    for (const auto &module : core::ModuleManager::extraModule())
        if (!module->hiddenFromPermissionPanel && module->moduleName() != kBranchModuleName)
            listed.push_back(module.get());
    // Priorities 5, none, 2 and 99 come out as 2, 5, none, 99: the missing one counts as 99 and
    // ties with the last, and the stable sort keeps those two in their order.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const core::AppModule *a, const core::AppModule *b) {
                         return a->priority.value_or(99) < b->priority.value_or(99);
                     });

    // Entries a module files under another one, with the module that declares them.
    struct Filed
    {
        const core::AppModule *declaring;
        core::CoreAuthModel entry;
    };
    QHash<QString, QList<Filed>> filed;
    QHash<const core::AppModule *, QList<core::CoreAuthModel>> entriesOf;
    // Gathered for all listed modules before the first box is drawn, because an entry may be filed
    // under a module that comes earlier than the one declaring it. An entry filed under a module
    // that is not listed is not drawn.
    for (const core::AppModule *module : listed) {
        QList<core::CoreAuthModel> entries = module->authorizations();
        for (const core::CoreAuthModel &entry : std::as_const(entries))
            if (entry.extraModuleCode && !entry.extraModuleCode->isEmpty())
                filed[*entry.extraModuleCode].append({module, entry});
        entriesOf.insert(module, std::move(entries));
    }

    const core::ServerRecord &user = m_notifier->user();
    for (const core::AppModule *module : listed) {
        const QString name = module->moduleName();
        // This changes the heading and the label of the full toggle; the permission keys below
        // keep the real module name.
        const QString display = name == kModuleName ? QStringLiteral("system") : name;
        const QString fullKey = name + QStringLiteral("-full");
        dependOn(fullKey);
        const bool full = held(fullKey);

        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        int count = 0;
        // Draws a toggle and counts it, so that a box without toggles can be dropped. The key is
        // marked just for entries with a page of their own, as for the others a change needs no
        // more than a new look on the toggle.
        const auto addEntry = [&](const core::CoreAuthModel &entry, const QString &key) {
            addToggle(column, roleEntryFace(entry, key, 10));
            ++count;
            if (entry.getUserAuthPage) {
                dependOn(key);
                if (QWidget *page = entry.getUserAuthPage(this, user, held(key)))
                    column->addWidget(page);
            }
        };
        // While the full key is held it stands in for the single entries, including those filed
        // here by other modules. The search text is not applied to it.
        if (full) {
            // Under the temel filter a fully held module shows nothing: count stays 0 and its box
            // is dropped.
            if (m_selectedGroup != kRoleTemel) {
                addToggle(
                    column,
                    {.key = fullKey, .labelKey = display + QStringLiteral("-full"), .indent = 10});
                ++count;
            }
        } else {
            QSet<QString> codes;
            for (const core::CoreAuthModel &entry : entriesOf.value(module)) {
                // Entries filed elsewhere are skipped here and appear in the box of the module
                // they name.
                if (entry.extraModuleCode && !entry.extraModuleCode->isEmpty())
                    continue;
                if (codes.contains(entry.code) ||
                    !roleGroupPasses(entry.authGroup, m_selectedGroup))
                    continue;
                if (!m_searchText.isEmpty()) {
                    const QString label =
                        (entry.name.isEmpty() ? entry.code : entry.name).toLower();
                    if (!Lang::txt(label).toLower().contains(m_searchText))
                        continue;
                }
                // Noted after the filters, so an entry that was filtered out does not block a
                // later one with the same code.
                codes.insert(entry.code);
                addEntry(entry, name + u'-' + entry.code);
            }
            QSet<QString> keys;
            for (const Filed &item : filed.value(name)) {
                // The key carries the declaring module, not the one whose box this is: an entry e
                // declared by a and filed under b is drawn in the box of b with the key a-e. Whole
                // keys are compared for duplicates, since two modules may file the same code here.
                const QString key = item.declaring->moduleName() + u'-' + item.entry.code;
                if (keys.contains(key) || !roleGroupPasses(item.entry.authGroup, m_selectedGroup))
                    continue;
                if (!m_searchText.isEmpty()) {
                    const QString label =
                        (item.entry.name.isEmpty() ? item.entry.code : item.entry.name).toLower();
                    // Entries filed here match by their untranslated name or their code, while the
                    // module's own entries above match by translated text.
                    if (!label.contains(m_searchText) &&
                        !item.entry.code.toLower().contains(m_searchText))
                        continue;
                }
                keys.insert(key);
                addEntry(item.entry, key);
            }
        }
        // The widget was not yet put into a layout and holds no toggle, so it can be deleted on
        // the spot.
        if (count == 0) {
            delete content;
            continue;
        }
        auto *frame = new QWidget;
        auto *frameColumn = new QVBoxLayout(frame);
        frameColumn->setContentsMargins(0, 0, 0, 0);
        auto *headingRow = new QHBoxLayout;
        // The number is shown just for a module that sets a priority; the 99 used for sorting does
        // not appear.
        if (module->priority) {
            auto *number =
                roleHeading(QString::number(*module->priority) + QStringLiteral(") "), frame);
            number->setWordWrap(false);
            headingRow->addWidget(number);
        }
        headingRow->addWidget(roleHeading(Lang::txt(display), frame), 1);
        frameColumn->addLayout(headingRow);
        if (QWidget *description = module->getAuthDescription(this))
            frameColumn->addWidget(description);
        frameColumn->addWidget(widget::divider(
            frame, widget::DividerLook().framedLine().styledByName(QStringLiteral("roleDivider"))));
        frameColumn->addWidget(content);
        QWidget *moduleBox = box(frame);
        moduleBox->setObjectName(QStringLiteral("module_") + name);
        into->addWidget(moduleBox);
        // Added after the box is in place, so the list names the modules really drawn, in drawing
        // order.
        m_panelModules.append(name);
    }

    into->addSpacing(15);
    QPointer<ProfileYetkiNotifier> notifier = m_notifier;
    into->addWidget(roleFullButton(
        QStringLiteral("tum_yetkileri_iptal_et"), kRoleRed, QStringLiteral("delete"),
        [this, notifier] {
            core::fireAndForget(yetki::removeAllPermissions(this, notifier), "yetki remove all");
        },
        m_page));
    into->addSpacing(25);
    auto *info = new QToolButton(m_page);
    info->setObjectName(QStringLiteral("keyListButton"));
    info->setAutoRaise(true);
    info->setIconSize(QSize(24, 24));
    info->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("info"), widget::style::scheme().textColor(), 24));
    connect(info, &QToolButton::clicked, this, [this] {
        // Collected at the click and handed over as a copy, so the dialog is not affected when the
        // page is rebuilt behind it.
        const QString text = keyListText();
        // The coroutine takes its data as parameters, not captures: parameters are copied into its
        // frame, whereas captures would die with the temporary lambda at the first suspension.
        core::fireAndForget(
            [](QPointer<QWidget> context, QString shown) -> QCoro::Task<> {
                if (!context)
                    co_return;
                auto body = [shown](core::Context, core::DialogRefresh) -> QWidget * {
                    auto *label = new QLabel(shown);
                    label->setObjectName(QStringLiteral("keyListText"));
                    label->setWordWrap(true);
                    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    return label;
                };
                co_await core::Manager::openDialog(body, context);
            }(this, text),
            "yetki key list");
    });
    into->addWidget(info, 0, Qt::AlignLeading);
}

void RoleWidget::buildPanelTools(QVBoxLayout *into)
{
    QPointer<ProfileYetkiNotifier> notifier = m_notifier;
    // Depends on the account in session, not on the edited user: other accounts get the filter and
    // the search without the template buttons.
    if (core::AccountService::isAdmin()) {
        auto *choose = roleFullButton(
            QStringLiteral("sablonlardan_Sec"), kRoleOrange, QStringLiteral("find_replace"),
            [this, notifier] {
                core::fireAndForget(yetki::chooseTemplate(this, notifier), "yetki templates");
            },
            nullptr);
        auto *save = roleFullButton(
            QStringLiteral("yetkileri_sablon_olarak_kaydet"), kRoleRed, QStringLiteral("save"),
            [this, notifier] {
                core::fireAndForget(yetki::saveAsTemplate(this, notifier), "yetki save template");
            },
            nullptr);
        // Takes over the two buttons, which were created with a null parent for that reason.
        auto *pair = new RoleResponsivePair(choose, save, m_page);
        pair->setObjectName(QStringLiteral("templateButtons"));
        into->addWidget(pair);
    }

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *groups = new QHBoxLayout;
    for (const QString &group : {kRoleTemel, kRoleGelismis}) {
        widget::SButton::Options options;
        options.isActive = group == m_selectedGroup;
        // This rebuilds the page that holds the button being tapped, which works because
        // relayout() defers the deletion of the old page.
        options.onTab = [this, group] { setSelectedGroup(group); };
        auto *button = new widget::SButton(Lang::txt(group), options, content);
        button->setObjectName(QStringLiteral("group_") + group);
        groups->addWidget(button);
    }
    groups->addStretch(1);
    column->addLayout(groups);

    // Created once and kept across rebuilds, so text, cursor and connections survive. Its parent
    // is this widget until the layout below adopts it; relayout() moves it back before each
    // rebuild.
    if (!m_search) {
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("yetkiSearch"));
        m_search->setClearButtonEnabled(false);
        m_search->addAction(
            tmpl::MaterialIcon::icon(QStringLiteral("search"), QColor(Qt::gray), 20),
            QLineEdit::LeadingPosition);
        auto *clear = m_search->addAction(
            tmpl::MaterialIcon::icon(QStringLiteral("clear"), QColor(Qt::gray), 20),
            QLineEdit::TrailingPosition);
        clear->setObjectName(QStringLiteral("clearSearch"));
        clear->setVisible(false);
        connect(clear, &QAction::triggered, this, [this] { m_search->clear(); });
        // Clearing through the icon also passes here, so the icon hides itself and the search is
        // reset by the same path as typing.
        connect(m_search, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
            clear->setVisible(!text.isEmpty());
            setSearchText(text);
        });
    }
    // Set on each build because the field is older than the page and would otherwise keep the text
    // looked up when it was created.
    m_search->setPlaceholderText(Lang::txt(QStringLiteral("yetki_ara")));
    column->addWidget(m_search);
    // relayout() hid the field explicitly, and a widget hidden that way does not reappear with its
    // new parent.
    m_search->show();
    m_searchShown = true;
    into->addWidget(box(content));
}

// The texts are fixed here and are not looked up by key, so they stay Turkish in other languages.
void RoleWidget::buildLegacyNotices(QVBoxLayout *into)
{
    into->addWidget(new tmpl::SAlert(
        QStringLiteral(
            "Bu Yetkiler Yakında Etkisiz Kalacak. Mobil uygulama ve VEXA panel için  Yeni "
            "Panel Yetkileri Sekmesinden yeni yetkileri vermelisiniz."),
        tmpl::AlertType::warning, m_page));
    into->addWidget(new tmpl::SAlert(
        QStringLiteral("Stravon VEXA Mobil uygulaması için Yeni Panel Yetkileri Sekmesinden yeni "
                       "yetkileri vermelisiniz."),
        tmpl::AlertType::info, m_page));
}

// Draws the lines in table order with one test per row, on its direct parent. Headings do not
// depend on the rows that follow, so a heading stays even when its rows are hidden.
void RoleWidget::buildLegacyLines(QVBoxLayout *into, std::span<const LegacyYetkiLine> lines)
{
    using Kind = LegacyYetkiLine::Kind;
    for (const LegacyYetkiLine &line : lines) {
        switch (line.kind) {
        case Kind::section:
            into->addWidget(roleHeading(Lang::txt(QString::fromLatin1(line.label)), m_page));
            break;
        case Kind::divider:
            into->addWidget(widget::divider(m_page, widget::DividerLook().framedLine().styledByName(
                                                        QStringLiteral("roleDivider"))));
            break;
        case Kind::gap:
            into->addSpacing(25);
            break;
        case Kind::row: {
            if (line.parent) {
                const QString parent = QString::fromLatin1(line.parent);
                // Marked even when the parent is not held, so that granting it rebuilds the page.
                // Without UserQuery its nested rows are absent; after a tap on it has taken
                // effect, they appear with an indent of 20.
                dependOn(parent);
                if (!held(parent))
                    break;
            }
            AuthorityToggle::Face face;
            // Falls back to the label when the table gives no key, so the toggle works on the same
            // text that is used as its translation key.
            face.key = line.keyText();
            face.labelKey = QString::fromLatin1(line.label);
            face.indent = line.indent;
            if (line.warning)
                face.warningKey = QString::fromLatin1(line.warning);
            addToggle(into, std::move(face));
            break;
        }
        }
    }
}

void RoleWidget::buildV1(QVBoxLayout *into)
{
    // Applies to the whole page column, which relayout() set to 10, so the space below the tab row
    // grows too.
    into->setSpacing(15);
    const core::ServerRecord &user = m_notifier->user();
    // A user holding the Admin key gets an empty page below the tabs. The key is marked first, so
    // the panel returns when it is taken away.
    dependOn(kRoleAdminKey);
    if (held(kRoleAdminKey))
        return;
    // Tested before the staff flags: a cashier who is also staff sees the cashier section and not
    // the private-staff panel.
    if (roleFlag(user, "isCashier")) {
        buildLegacyLines(into, legacy::cashierSection());
        return;
    }
    if (!roleFlag(user, "isStaff") && !roleFlag(user, "isBranchStaff"))
        return;
    buildLegacyNotices(into);
    QPointer<ProfileYetkiNotifier> notifier = m_notifier;
    // The move may finish after this widget is gone, so the callback goes through a QPointer and
    // skips the rebuild in that case.
    QPointer<RoleWidget> self(this);
    into->addWidget(roleFullButton(
        QStringLiteral("mevcut_yetkileri_yeni_panele_uygula"), kRoleBlue, QStringLiteral("move_up"),
        [this, notifier, self] {
            core::fireAndForget(yetki::moveLegacyPermissions(this, notifier,
                                                             [self] {
                                                                 if (self)
                                                                     self->relayout();
                                                             }),
                                "yetki legacy move");
        },
        m_page));
    buildLegacyLines(into, legacy::privateStaffPanel());
}

// Tests no flag itself; buildTabs() offers this tab for coaches alone.
void RoleWidget::buildV1Antrenor(QVBoxLayout *into)
{
    into->setSpacing(15);
    buildLegacyNotices(into);
    buildLegacyLines(into, legacy::coachPanel());
}

} // namespace brinvale
