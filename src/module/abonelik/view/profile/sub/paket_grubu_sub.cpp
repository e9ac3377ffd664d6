/*
 * Shows one package's group as a choice among cards, narrows the cards by search text, gender and
 * time limit, and moves the package to the card clicked. Two loads feed the page: the base class's
 * package record, which arrives through recordFetched() and stateChanged, and the group list,
 * which loadGroups() starts on the first show. Both lead to rebuildList(), which throws the group
 * part away and builds it again from the flags, the loaded groups, the filters and the current
 * group id. syncFrame() separately chooses between placeholder and page. A card click runs
 * selectGroup(), which asks first and then leaves the request to the base's runChange().
 */
#include "module/abonelik/view/profile/sub/paket_grubu_sub.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/api/paket_gruplari_api.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/model/packet_group_record.h"
#include "module/abonelik/view/profile/sub/sub_ui.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;
namespace rules = package_detail;

namespace {

// Field names read from a group's JSON object. The id is compared with the record's
// "packetGroupId" to find the card to mark.
const QString kGrpSubObjectId = QStringLiteral("objectId");
const QString kGrpSubName = QStringLiteral("name");
const QString kGrpSubGender = QStringLiteral("gender");
const QString kGrpSubTimeLimit = QStringLiteral("useTimeLimit");

QColor grpSubPink()
{
    return QColor(0xd8, 0x1b, 0x60);
}

QColor grpSubBlue()
{
    return QColor(0x19, 0x76, 0xd2);
}

QColor grpSubGrey()
{
    return QColor(0x75, 0x75, 0x75);
}

// A tag: a pill in the colour at 12 %, the optional icon and the text in the colour.
QWidget *grpSubChip(const QColor &color, const QString &text, const QString &icon, QWidget *parent)
{
    auto *chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("packageGroupChip"));
    // The rule is tied to the object name, so the background and the radius stay on the frame and
    // do not spread to the labels inside it.
    chip->setStyleSheet(QStringLiteral("#packageGroupChip { background-color: %1;"
                                       " border-radius: 10px; border: none; }")
                            .arg(widget::cssColor(widget::style::withOpacity(color, 0.12))));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    // Without an icon no label is added at all, so the text begins right at the 8 px margin.
    if (!icon.isEmpty())
        row->addWidget(widget::iconLabel(icon, color, 12, chip));
    QLabel *label = widget::textLabel(text, 11, true, color, chip);
    label->setObjectName(QStringLiteral("packageGroupChipText"));
    row->addWidget(label);
    return chip;
}

// The gender's icon: one person for a gender, two for everybody.
QString grpSubGenderIcon(const QJsonValue &gender)
{
    // Tests whether there is a value, not what it says: the text "false" is a gender too and gives
    // the single person.
    return packetGroupGender(gender) ? QStringLiteral("person") : QStringLiteral("people");
}

QColor grpSubGenderColor(const QJsonValue &gender)
{
    // Three outcomes: no value gives grey, the text "true" gives pink, any other text gives blue.
    // The gender filter uses the same text, with "true" labelled "kadin".
    const std::optional<QString> value = packetGroupGender(gender);
    if (!value)
        return grpSubGrey();
    return *value == QLatin1String("true") ? grpSubPink() : grpSubBlue();
}

} // namespace

// ---- card -------------------------------------------------------------------------------------

PackageGroupCard::PackageGroupCard(const QJsonObject &group, bool selected, QWidget *parent)
    : QFrame(parent)
    , m_group(group)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("packageGroupCard"));
    setCursor(Qt::PointingHandCursor);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The look is fixed when the card is built, as there is no setter for the selection; a changed
    // selection needs new cards, which rebuildList() makes. The current group gets a 2 px border
    // in the primary colour, the others a 1 px outline.
    setStyleSheet(
        selected
            ? QStringLiteral("#packageGroupCard { background-color: %1; border: 2px solid %2;"
                             " border-radius: 10px; }")
                  .arg(widget::cssColor(widget::style::withOpacity(colors.primaryContainer, 0.4)),
                       widget::cssColor(colors.primary))
            : QStringLiteral("#packageGroupCard { background-color: %1; border: 1px solid %2;"
                             " border-radius: 10px; }")
                  .arg(widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.04)),
                       widget::cssColor(widget::style::withOpacity(colors.outline, 0.5))));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    const QJsonValue gender = group.value(kGrpSubGender);
    QLabel *badge = widget::iconLabel(grpSubGenderIcon(gender), colors.primary, 22, this);
    badge->setObjectName(QStringLiteral("packageGroupBadge"));
    badge->setFixedSize(44, 44);
    // setStyleSheet() replaces the whole sheet, so the rules iconLabel() gave the badge are put in
    // front of the new ones. The radius of 22 is half of the fixed 44 px side, which makes the
    // badge a circle.
    badge->setStyleSheet(
        badge->styleSheet() +
        QStringLiteral("background-color: %1; border-radius: 22px; border: none;")
            .arg(widget::cssColor(widget::style::withOpacity(colors.primary, 0.15))));
    row->addWidget(badge, 0, Qt::AlignVCenter);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(6);
    QLabel *name =
        widget::textLabel(group.value(kGrpSubName).toString(), 14, true, colors.onSurface, this);
    name->setObjectName(QStringLiteral("packageGroupName"));
    name->setWordWrap(true);
    name->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    name->setStyleSheet(widget::textRules(name) + QStringLiteral("border: none;"));
    middle->addWidget(name);
    auto *tags = new QHBoxLayout;
    tags->setSpacing(6);
    // One key serves twice: translated as the tag's text, and untranslated as its "key" property,
    // so the tag can be told apart in whatever language is shown.
    const QString genderKey = rules::groupGenderKey(gender);
    QWidget *genderTag =
        grpSubChip(grpSubGenderColor(gender), Lang::txt(genderKey), QString(), this);
    genderTag->setProperty("key", genderKey);
    tags->addWidget(genderTag);
    // A missing field or one that is not a JSON boolean counts as no limit, so the card then
    // carries the green "zaman_limiti_yok" tag.
    const bool limited = group.value(kGrpSubTimeLimit).toBool(false);
    QWidget *timeTag =
        limited ? grpSubChip(sub_ui::orange700(), Lang::txt(QStringLiteral("zaman_limiti_var")),
                             QStringLiteral("schedule"), this)
                : grpSubChip(sub_ui::green700(), Lang::txt(QStringLiteral("zaman_limiti_yok")),
                             QStringLiteral("all_inclusive"), this);
    timeTag->setProperty("key", limited ? QStringLiteral("zaman_limiti_var")
                                        : QStringLiteral("zaman_limiti_yok"));
    tags->addWidget(timeTag);
    // Takes up the spare width, so the tags keep their own size at the leading edge.
    tags->addStretch(1);
    middle->addLayout(tags);
    row->addLayout(middle, 1);

    if (selected) {
        QLabel *check = widget::iconLabel(QStringLiteral("check_circle"), colors.primary, 28, this);
        check->setObjectName(QStringLiteral("packageGroupCheck"));
        check->setStyleSheet(check->styleSheet() + QStringLiteral("border: none;"));
        row->addWidget(check, 0, Qt::AlignVCenter);
    }
}

void PackageGroupCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts when the left button is released inside the card; pressing and then dragging
    // out of it cancels. The signal comes last, so nothing of the card is used after its slots
    // have run.
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// ---- page -------------------------------------------------------------------------------------

PaketGrubuGuncelleSub::PaketGrubuGuncelleSub(QString userPackId, OnChanged onChanged,
                                             QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
    , m_groupApi(std::make_unique<PacketGroupApi>())
    , m_search(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("paketGrubuSub"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    m_placeholder = widget::textLabel(QString(), 15, false, colors.onSurface, this);
    m_placeholder->setObjectName(QStringLiteral("paketGrubuPlaceholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);
    outer->addWidget(m_placeholder, 1);

    // Search and filters: built once, so typing keeps the field and its focus.
    auto *filters = new QWidget;
    auto *filterColumn = new QVBoxLayout(filters);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    filterColumn->setSpacing(10);
    widget::STextInput::Options searchOptions;
    searchOptions.hintText = QStringLiteral("paket_grubu_ara");
    searchOptions.prefixIcon =
        widget::iconLabel(QStringLiteral("search"), sub_ui::mutedColor(), 18, nullptr);
    auto *searchInput = new widget::STextInput(m_search, searchOptions, filters);
    searchInput->setObjectName(QStringLiteral("paketGrubuSearch"));
    filterColumn->addWidget(searchInput);
    // Filtering works on the groups already held in memory, so a change of the text costs a
    // rebuild of the cards but no request.
    connect(m_search, &widget::TextController::textChanged, this,
            &PaketGrubuGuncelleSub::rebuildList);

    auto *dropRow = new QHBoxLayout;
    dropRow->setSpacing(8);
    // Both dropdown callbacks hold this guarded pointer instead of a bare one, so a callback that
    // runs after the page is gone does nothing.
    QPointer<PaketGrubuGuncelleSub> self(this);
    widget::SDropDown::Options genderOptions;
    genderOptions.bosEkle = true;
    genderOptions.emptyLabel = Lang::txt(QStringLiteral("tum_cinsiyetler"));
    // The ids are texts, and the chosen id becomes the filter as it stands. No entry, the
    // "tum_cinsiyetler" choice, becomes nullopt and lifts the filter.
    m_genderDrop = new widget::SDropDown(
        {{QStringLiteral("true"), Lang::txt(QStringLiteral("kadin"))},
         {QStringLiteral("false"), Lang::txt(QStringLiteral("erkek"))}},
        [self](std::optional<widget::SDropDownModel> entry) {
            if (self)
                self->setGenderFilter(entry ? std::optional<QString>(entry->objectId)
                                            : std::nullopt);
        },
        QVariant(), genderOptions, filters);
    m_genderDrop->setObjectName(QStringLiteral("paketGrubuGenderFilter"));
    dropRow->addWidget(m_genderDrop, 1);
    widget::SDropDown::Options timeOptions;
    timeOptions.bosEkle = true;
    timeOptions.emptyLabel = Lang::txt(QStringLiteral("tum_zaman_limitleri"));
    // Here the id is turned into a bool: "true" gives true, "false" gives false, and no entry
    // gives nullopt. The filter therefore has three states, and false is not the same as no
    // filter.
    m_timeDrop = new widget::SDropDown(
        {{QStringLiteral("true"), Lang::txt(QStringLiteral("zaman_limiti_var"))},
         {QStringLiteral("false"), Lang::txt(QStringLiteral("zaman_limiti_yok"))}},
        [self](std::optional<widget::SDropDownModel> entry) {
            if (self)
                self->setTimeLimitFilter(
                    entry ? std::optional<bool>(entry->objectId == QLatin1String("true"))
                          : std::nullopt);
        },
        QVariant(), timeOptions, filters);
    m_timeDrop->setObjectName(QStringLiteral("paketGrubuTimeFilter"));
    dropRow->addWidget(m_timeDrop, 1);
    filterColumn->addLayout(dropRow);
    QWidget *filtersSection = sub_ui::section(
        QStringLiteral("search"), Lang::txt(QStringLiteral("arama_ve_filtreler")), filters,
        Lang::txt(QStringLiteral("paket_gruplari_arama_filtreler_aciklama")));
    filtersSection->setObjectName(QStringLiteral("paketGrubuFilters"));

    // The group part: rebuilt whenever what it shows changes.
    m_listHost = new QWidget;
    m_listHost->setObjectName(QStringLiteral("paketGrubuList"));
    // Holds a single widget at a time, the content that rebuildList() made last.
    m_listColumn = new QVBoxLayout(m_listHost);
    m_listColumn->setContentsMargins(0, 0, 0, 0);

    m_scroll = sub_ui::pageScaffold({filtersSection, m_listHost}, this);
    outer->addWidget(m_scroll, 1);

    // The two calls below set the first state by hand, before a signal has come. rebuildList()
    // needs m_listHost and m_listColumn and syncFrame() needs m_scroll, so they stay at the end.
    // m_groupsLoading starts as true, so the first build shows the spinner.
    connect(this, &PackageSubPage::stateChanged, this, &PaketGrubuGuncelleSub::syncFrame);
    rebuildList();
    syncFrame();
}

// Defined here because the header only forward-declares PacketGroupApi, and the unique_ptr needs
// the complete type to delete it.
PaketGrubuGuncelleSub::~PaketGrubuGuncelleSub() = default;

void PaketGrubuGuncelleSub::showEvent(QShowEvent *event)
{
    PackageSubPage::showEvent(event);
    // Showing the page again after it was hidden does not load again. loadGroups() sets the same
    // flag, so a direct call made before the first show also counts as the start.
    if (!m_groupsStarted) {
        m_groupsStarted = true;
        core::fireAndForget(loadGroups(), "package group list");
    }
}

void PaketGrubuGuncelleSub::recordFetched()
{
    // An empty id is kept as nullopt and not as "". Otherwise a group without an id would equal it
    // in rebuildList() and be marked as the current one. record() is read without a check, so it
    // must hold a package when this runs.
    const QString group = plainValueText(record()->raw.value(QStringLiteral("packetGroupId")));
    m_currentGroupId = group.isEmpty() ? std::nullopt : std::optional<QString>(group);
    rebuildList();
}

QCoro::Task<> PaketGrubuGuncelleSub::loadGroups()
{
    // One list request at a time.
    if (m_groupsInFlight)
        co_return;
    // The flags are set before the first suspension, so a second call made during the wait already
    // sees them. m_groupsInFlight guards the request and m_groupsLoading drives the spinner. They
    // can't be merged: the spinner flag is true from construction, and as a guard it would stop
    // the very first load.
    m_groupsStarted = true;
    m_groupsInFlight = true;
    m_groupsLoading = true;
    rebuildList();
    // The call captures the api object alone and not the page; the page is handed to awaitCall()
    // as the owner to watch.
    PacketGroupApi *api = m_groupApi.get();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [api] { return api->getPacketGroupList(); });
    const core::CallOutcome reply = co_await std::move(waiting);
    // With the page gone its members are gone too, so this must come before any of them is
    // touched, the in-flight flag included.
    if (!reply.ownerAlive)
        co_return;
    // The whole list is replaced. The old error has to go as well, since rebuildList() looks at it
    // before the groups and would go on hiding them.
    if (reply.ok()) {
        m_groups = packetGroupsFromServer(reply.result.results);
        m_groupsError.reset();
    } else {
        // A failed list is not an empty one: without groups shown the page says why and offers
        // a retry; groups already shown stay.
        const QString reason = reply.failureNotice();
        // The dialog below appears either way. With three groups loaded earlier, a failed reload
        // leaves m_groupsError empty and the three cards come back after it.
        if (m_groups.isEmpty())
            m_groupsError = reason;
        core::MessageDialog::show(QVariant(reason));
    }
    // Both flags fall before the rebuild, which would otherwise draw the spinner again.
    m_groupsInFlight = false;
    m_groupsLoading = false;
    rebuildList();
}

QList<QJsonObject> PaketGrubuGuncelleSub::shownGroups() const
{
    // Worked out anew on each call and not cached, so it can't lag behind the filters or the
    // search text.
    return rules::shownPackageGroups(m_groups, m_search->text(), m_genderFilter, m_timeLimitFilter);
}

QList<PackageGroupCard *> PaketGrubuGuncelleSub::cards() const
{
    QList<PackageGroupCard *> shown;
    // The cards belong to the widget tree and the list only watches them; one that has been
    // deleted reads as null and is skipped.
    for (const QPointer<PackageGroupCard> &card : m_cards)
        if (card)
            shown.append(card);
    return shown;
}

QString PaketGrubuGuncelleSub::noticeText() const
{
    // m_notice points at the empty-result banner or at the message of the error box, so a failed
    // load is reported here too.
    return m_notice ? m_notice->text() : QString();
}

QString PaketGrubuGuncelleSub::placeholderText() const
{
    // isVisibleTo() asks whether the label would show along with the page, so the answer also
    // holds while the page itself is not on screen.
    return m_placeholder->isVisibleTo(this) ? m_placeholder->text() : QString();
}

void PaketGrubuGuncelleSub::setGenderFilter(std::optional<QString> gender)
{
    // Writes the value back to the dropdown as well, so the control and the filter agree whichever
    // side started the change. An invalid QVariant stands for no choice.
    m_genderFilter = std::move(gender);
    m_genderDrop->setSelected(m_genderFilter ? QVariant(*m_genderFilter) : QVariant());
    rebuildList();
}

void PaketGrubuGuncelleSub::setTimeLimitFilter(std::optional<bool> timeLimit)
{
    // Maps the bool back to the ids the dropdown was built with: true to "true", false to "false",
    // none to an invalid QVariant.
    m_timeLimitFilter = timeLimit;
    m_timeDrop->setSelected(
        m_timeLimitFilter
            ? QVariant(*m_timeLimitFilter ? QStringLiteral("true") : QStringLiteral("false"))
            : QVariant());
    rebuildList();
}

void PaketGrubuGuncelleSub::syncFrame()
{
    // Exactly one of the placeholder and the scroll area is shown. During the package's fetch the
    // placeholder is blank, and "paket_bulunamdi" appears only once loading has ended without a
    // record.
    const bool hasRecord = record().has_value();
    if (!hasRecord)
        m_placeholder->setText(isLoading() ? QString()
                                           : Lang::txt(QStringLiteral("paket_bulunamdi")));
    m_placeholder->setVisible(!hasRecord);
    m_scroll->setVisible(hasRecord);
}

void PaketGrubuGuncelleSub::rebuildList()
{
    // The old content goes first, and the pointers into it are cleared by hand, so cards(),
    // retryButton() and noticeText() don't depend on when the old widgets are really deleted.
    widget::retireWidget(m_listContent);
    m_cards.clear();
    m_retry = nullptr;
    m_notice = nullptr;
    QWidget *content = nullptr;
    // The order of the branches matters. During a retry m_groupsError is still set from the last
    // failure, yet the spinner wins because loading is tested first. The error in turn comes
    // before the cards, and the notice is what remains when the filters or the server leave no
    // group.
    if (m_groupsLoading) {
        content = widget::loadingPanel(QString(), nullptr);
        content->setContentsMargins(0, 32, 0, 32);
    } else if (m_groupsError) {
        QPointer<PaketGrubuGuncelleSub> self(this);
        widget::SButton *retry = shell::retryButton([self] {
            if (self)
                core::fireAndForget(self->loadGroups(), "package group list retry");
        });
        retry->setObjectName(QStringLiteral("paketGrubuRetry"));
        m_retry = retry;
        auto *box = new shell::ApiErrorWidget(
            core::RestResult::failure(Lang::txt(QStringLiteral("paket_gruplari_yuklenemedi")) +
                                      QStringLiteral(": ") + *m_groupsError),
            retry);
        // Kept so that noticeText() can return what the error box says.
        m_notice = box->messageLabel();
        content = sub_ui::section(QStringLiteral("badge"),
                                  Lang::txt(QStringLiteral("paket_gruplari")), box);
    } else if (const QList<QJsonObject> shown = shownGroups(); !shown.isEmpty()) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        QPointer<PaketGrubuGuncelleSub> self(this);
        for (const QJsonObject &group : shown) {
            // Both ids go through plainValueText() and are compared as text. With no current group
            // the first test fails and no card is marked.
            const bool selected = m_currentGroupId &&
                                  *m_currentGroupId == plainValueText(group.value(kGrpSubObjectId));
            // The click handler below keeps its own copy of the group, so the change does not
            // depend on this card, which a rebuild may replace while the confirmation is open.
            auto *card = new PackageGroupCard(group, selected, box);
            connect(card, &PackageGroupCard::clicked, this, [self, group] {
                if (self)
                    core::fireAndForget(self->selectGroup(group), "package group change");
            });
            m_cards.append(card);
            column->addWidget(card);
        }
        content = sub_ui::section(QStringLiteral("badge"),
                                  Lang::txt(QStringLiteral("paket_gruplari")), box);
    } else {
        // The text depends on the search and the filters as well, since an empty result may come
        // from them and not from the list.
        QWidget *banner =
            sub_ui::infoBanner(QStringLiteral("info_outline"),
                               Lang::txt(rules::emptyGroupsNoticeKey(
                                   m_search->text(), m_genderFilter, m_timeLimitFilter)));
        // The label is looked up by object name inside the banner; if it were not found,
        // noticeText() would return an empty string.
        m_notice = banner->findChild<QLabel *>(QStringLiteral("subInfoBannerText"));
        content = sub_ui::section(QStringLiteral("search"), Lang::txt(QStringLiteral("sonuc_yok")),
                                  banner);
    }
    content->setParent(m_listHost);
    m_listColumn->addWidget(content);
    // Remembered so that the next rebuild knows what to remove.
    m_listContent = content;
}

QCoro::Task<> PaketGrubuGuncelleSub::selectGroup(QJsonObject group)
{
    // Without a target, without a record or while a change is being saved, the click is dropped
    // silently, before any dialog opens. The group is taken by value because a reference could
    // dangle once the coroutine is suspended.
    const std::optional<QString> target = rules::groupChangeTarget(group, m_currentGroupId);
    if (!target || !record() || isSaving())
        co_return;
    QPointer<PaketGrubuGuncelleSub> self(this);
    const QString groupName = group.value(kGrpSubName).toString();
    // The arrow points along the reading direction.
    const QString arrow =
        QGuiApplication::isRightToLeft() ? QStringLiteral("←") : QStringLiteral("→");
    widget::ConfirmOptions asked;
    asked.title = Lang::txt(QStringLiteral("paket_grubu_guncellenecek"));
    // For the package "Gold" and the group "Evening" in a left-to-right layout this gives "Gold",
    // a line break and "→ Evening".
    asked.description =
        record()->packName + QLatin1Char('\n') + arrow + QLatin1Char(' ') + groupName;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, std::move(asked));
    const bool confirmed = co_await std::move(asking);
    // The page can be closed or lose its record while the dialog is open. self is tested first,
    // because record() may only be read on a living page.
    if (!self || !confirmed || !self->record())
        co_return;
    // The request works on copies of both ids, so it needs nothing from the page while it runs.
    const QString packId = userPackId();
    const QString groupId = *target;
    QCoro::Task<bool> change = runChange(
        groupId,
        [packId, groupId](AbonelikApi &api) { return api.updatePaketGrubu(packId, groupId); },
        groupName + QLatin1Char(' ') + Lang::txt(QStringLiteral("secildi")), false);
    co_await std::move(change);
}

} // namespace abonelik
