#include "module/cabinet/view/setting/kilit_guncelle.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/cabinet/view/load_failure.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"

#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace cabinet {

LockEditCalls lockEditCalls()
{
    auto api = std::make_shared<CabinetPanelApi>();
    LockEditCalls calls;
    calls.groups = [api] { return api->musteriGruplari(); };
    calls.save = [api](QString id, KilitDurum state) {
        return api->kilitGuncelle(std::move(id), std::move(state));
    };
    return calls;
}

QList<core::ServerRecord> genderItems()
{
    return {core::ServerRecord(QStringLiteral("cinsiyet"),
                               {{QStringLiteral("objectId"), QStringLiteral("woman")},
                                {QStringLiteral("name"), core::Lang::txt(QStringLiteral("kadin"))}}),
            core::ServerRecord(QStringLiteral("cinsiyet"),
                               {{QStringLiteral("objectId"), QStringLiteral("man")},
                                {QStringLiteral("name"), core::Lang::txt(QStringLiteral("erkek"))}})};
}

KilitGuncelle::KilitGuncelle(core::ServerRecord lock, QWidget *parent)
    : KilitGuncelle(std::move(lock), lockEditCalls(), parent)
{}

KilitGuncelle::KilitGuncelle(core::ServerRecord lock, LockEditCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_lock(std::move(lock))
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("kilitGuncelle"));
    m_broken = m_lock.get(QStringLiteral("broken")).toBool(false);
    m_isVip = m_lock.get(QStringLiteral("isVip")).toBool(false);
    m_showDirect = m_lock.get(QStringLiteral("showDirect")).toBool(false);
    m_isRentable = m_lock.get(QStringLiteral("isRentable")).toBool(false);
    for (const core::ServerRecord &gender : genderItems()) {
        if (gender.objectId() == m_lock.get(QStringLiteral("gender")).toString())
            m_gender = gender;
    }
    m_layout = new QVBoxLayout(this);
    loadGroups();
}

void KilitGuncelle::loadGroups()
{
    runLoad(QPointer<KilitGuncelle>(this));
}

QCoro::Task<> KilitGuncelle::runLoad(QPointer<KilitGuncelle> self)
{
    if (!self)
        co_return;
    self->m_loading = true;
    self->rebuild();
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(self, self->m_calls.groups);
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self)
        co_return;
    self->m_loading = false;
    self->m_groupsLoaded = outcome.ok();
    self->m_groups.clear();
    if (outcome.ok()) {
        // The list comes as "results" or as the result map's "items".
        QJsonArray list = outcome.result.results;
        if (list.isEmpty())
            list = outcome.result.result.toObject().value(QLatin1String("items")).toArray();
        const QString stored = self->m_lock.get(QStringLiteral("userGroupId")).toString();
        for (const QJsonValue item : list) {
            const core::ServerRecord group = core::ServerRecord::fromJson(item.toObject());
            self->m_groups.append(group);
            if (!stored.isEmpty() && group.objectId() == stored && !self->m_groupChanged)
                self->m_group = group;
        }
    }
    self->rebuild();
    if (!outcome.ok() && self) {
        self->m_groupError = loadFailurePanel(
            outcome.failureNotice(),
            [self] {
                if (self)
                    self->loadGroups();
            },
            QStringLiteral("grupYuklenemedi"));
        self->m_layout->insertWidget(0, self->m_groupError);
    }
}

void KilitGuncelle::setBroken(bool broken)
{
    m_broken = broken;
    rebuild();
}

void KilitGuncelle::setGroup(std::optional<core::ServerRecord> group)
{
    m_group = std::move(group);
    m_groupChanged = true;
    rebuild();
}

KilitDurum KilitGuncelle::state() const
{
    KilitDurum state;
    state.gender = m_gender ? std::optional<QString>(m_gender->objectId()) : std::nullopt;
    state.showDirect = m_showDirect;
    state.isRentable = m_isRentable;
    state.isBroken = m_broken;
    state.isVip = m_isVip;
    // Without the list, or with the stored group missing from it, the form cannot show the
    // lock's group: it sends none unless the operator chose one, so the stored one stays.
    const QString stored = m_lock.get(QStringLiteral("userGroupId")).toString();
    const bool storedShown = stored.isEmpty() || (m_group && m_group->objectId() == stored);
    if (m_groupChanged || (m_groupsLoaded && storedShown))
        state.userGroupId = m_group ? QJsonValue(m_group->objectId()) : QJsonValue();
    return state;
}

void KilitGuncelle::rebuild()
{
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            if (widget == m_groupError)
                m_groupError = nullptr;
            widget->deleteLater();
        }
        delete item;
    }
    if (m_loading) {
        m_layout->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
        return;
    }
    const QPointer<KilitGuncelle> self(this);
    auto box = [this, self](const char *key, bool value, std::function<void(bool)> set) {
        auto *check = new widget::SCheckbox(
            [self, set](bool on) {
                if (self) {
                    set(on);
                    self->rebuild();
                }
            },
            value, {.label = core::Lang::txt(QString::fromLatin1(key))});
        check->setObjectName(QString::fromLatin1(key));
        m_layout->addWidget(check);
    };
    box("bozuldu", m_broken, [this](bool on) { m_broken = on; });
    if (!m_broken) {
        box("vip_dolap", m_isVip, [this](bool on) { m_isVip = on; });
        box("uygulamada_direk_goster", m_showDirect, [this](bool on) { m_showDirect = on; });
        m_layout->addWidget(new QLabel(core::Lang::txt(QStringLiteral("musteri_grubu"))));
        auto *groups = new widget::SParseDropDown(
            m_groups, QStringLiteral("name"),
            [self](std::optional<core::ServerRecord> group) {
                if (self)
                    self->setGroup(std::move(group));
            },
            {.emptyLabel = QStringLiteral(" - "), .selectedItem = m_group, .useBorder = true});
        groups->setObjectName(QStringLiteral("musteriGrubu"));
        m_layout->addWidget(groups);
        m_layout->addWidget(new QLabel(core::Lang::txt(QStringLiteral("cinsiyet"))));
        auto *genders = new widget::SParseDropDown(
            genderItems(), QStringLiteral("name"),
            [self](std::optional<core::ServerRecord> gender) {
                if (self) {
                    self->m_gender = std::move(gender);
                    self->rebuild();
                }
            },
            {.selectedItem = m_gender, .useBorder = true});
        m_layout->addWidget(genders);
        box("kiralanabilir", m_isRentable, [this](bool on) { m_isRentable = on; });
    }
    auto *saveButton = new widget::SButton(core::Lang::txt(QStringLiteral("kaydet")),
                                           {.onTab =
                                                [self] {
                                                    if (self)
                                                        self->save();
                                                },
                                            .width = widget::SButton::fill});
    saveButton->setObjectName(QStringLiteral("kaydet"));
    m_layout->addWidget(saveButton);
}

QCoro::Task<> KilitGuncelle::save()
{
    if (m_loading)
        co_return;
    const KilitDurum sent = state();
    const QString id = m_lock.objectId();
    const auto saveCall = m_calls.save;
    m_loading = true;
    rebuild();
    const QPointer<KilitGuncelle> self(this);
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(this, [saveCall, id, sent] { return saveCall(id, sent); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (outcome.ok()) {
        core::MessageDialog::show(core::Lang::txt(QStringLiteral("kilit_guncellendi")),
                                  core::MessageDialogType::success);
        for (QObject *object = self; object; object = object->parent()) {
            if (auto *dialog = qobject_cast<core::OverlayDialog *>(object)) {
                dialog->closeWith(QVariant());
                break;
            }
        }
        co_return;
    }
    core::MessageDialog::show(outcome.failureNotice());
    if (!self)
        co_return;
    self->m_loading = false;
    self->rebuild();
}

} // namespace cabinet
