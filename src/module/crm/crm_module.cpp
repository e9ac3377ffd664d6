#include "module/crm/crm_module.h"

#include "core/app_context.h"
#include "core/module/workflow_manager.h"
#include "module/crm/crm_constants.h"
#include "module/crm/view/reminder_bell.h"
#include "shell/not_built_panel.h"

#include <QJsonObject>
#include <stdexcept>

namespace crm {

Q_LOGGING_CATEGORY(lcCrm, "stravon.crm")

const QStringList &crmPermissionCodes()
{
    static const QStringList codes{
        QStringLiteral("home"), QStringLiteral("homeContent"), QStringLiteral("createPotansiyel"),
        QStringLiteral("yeniLead"), QStringLiteral("leadMenage"), QStringLiteral("leadKanbanoard"),
        QStringLiteral("atanmamisLeadler"), QStringLiteral("yeniLeadler"),
        QStringLiteral("aktifLeadler"), QStringLiteral("kazanilanLeadler"),
        QStringLiteral("kaybedilenLeadler"), QStringLiteral("musteriHavuzu"),
        QStringLiteral("gorevler"), QStringLiteral("overDueGorevler"),
        QStringLiteral("removedLeads"), QStringLiteral("leadPipline"),
        QStringLiteral("leadTemsilciIstatistik"), QStringLiteral("leadEtkilesim"),
        QStringLiteral("leadIletisim"), QStringLiteral("leadAddNote"),
        QStringLiteral("leadUpdateStatus"), QStringLiteral("createLeadAction"),
        QStringLiteral("updateLeadAction"), QStringLiteral("deleteLeadAction"),
        QStringLiteral("completeLeadAction"), QStringLiteral("leadPlaybookList"),
        QStringLiteral("leadCiro"), QStringLiteral("leadCiroAddItem"),
        QStringLiteral("leadCiroRemoveItem"), QStringLiteral("leadRemove"),
        QStringLiteral("leadOwnerChange"), QStringLiteral("leadActiveStatusChange"),
        QStringLiteral("leadBosalt"), QStringLiteral("leadDagit"), QStringLiteral("portfoy"),
        QStringLiteral("temsilcisizUyeler"), QStringLiteral("portfoyAktar"),
        QStringLiteral("leadSourceEdit"), QStringLiteral("leadCategoryEdit"),
        QStringLiteral("leadStatusReasonEdit"), QStringLiteral("leadPlaybookEdit"),
        QStringLiteral("leadActionTemplateEdit"), QStringLiteral("karaListedekinler"),
        QStringLiteral("profileKaraliste"), QStringLiteral("karaListeDuzenle"),
        QStringLiteral("satisTemsilcileri"), QStringLiteral("temcilciTanimlamaGuncelleme"),
        QStringLiteral("crmHistory"), QStringLiteral("birakilanTakipler"),
        QStringLiteral("takiptekiMusteriler"), QStringLiteral("kaybedilenMusteriler"),
        QStringLiteral("kazanilanMusteriler"), QStringLiteral("musteriHavuzu"),
        QStringLiteral("takipEkleme"), QStringLiteral("takipIptal"),
        QStringLiteral("takibinDurumunuGuncelle"), QStringLiteral("takipDurumSil"),
        QStringLiteral("takipDurumGuncelle"), QStringLiteral("takipDurumOlustur"),
        QStringLiteral("takipDurumlari"), QStringLiteral("aramaEkle"),
        QStringLiteral("aramaListeGruplari"), QStringLiteral("aramaListeGruplariGuncelle"),
        QStringLiteral("aramaHedefGuncelle"), QStringLiteral("aramaListeleri"),
        QStringLiteral("tumAramalar"), QStringLiteral("olumsuzAramalar"),
        QStringLiteral("olumluAramalar"), QStringLiteral("hatirlatmalar"),
        QStringLiteral("hatirlatmaEkle"), QStringLiteral("panolar"),
        QStringLiteral("stratejiler"), QStringLiteral("stratejiEkleGuncelleSil"),
        QStringLiteral("temsilcilerdenMusteriler"), QStringLiteral("portfoyAnaliz"),
        QStringLiteral("akislar"), QStringLiteral("akisEkleGuncelleSil"),
        QStringLiteral("performansAnaliz"), QStringLiteral("hedefler"),
        QStringLiteral("segmentesyonlar"), QStringLiteral("segmentesyonEkleGuncelleSil"),
        QStringLiteral("vipMusteriler"), QStringLiteral("vipMusteriTanimlaGuncelleSil"),
        QStringLiteral("etikettenMusteriler"), QStringLiteral("dilekOneriler"),
        QStringLiteral("kisiselTakvim"), QStringLiteral("gorusmeEkle"),
        QStringLiteral("profilGorusmeKayitlari"), QStringLiteral("tumKullaniciNotlari")};
    return codes;
}

CrmModule::CrmModule()
{
    core::WorkflowManager::addWorkflow(kWorkflowStaffReminding);
}

QString CrmModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> CrmModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("keyboard_option_key"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
        {.title = kBoardsNavKey,
         .icon = QStringLiteral("view_kanban"),
         .key = kBoardsNavKey,
         .isHide = [this] { return isNotAuthorized(kBoardsPermission); }},
        {.title = kCalendarNavKey,
         .icon = QStringLiteral("calendar_today"),
         .key = kCalendarNavKey,
         .isHide = [this] { return isNotAuthorized(kCalendarPermission); }},
    };
}

QList<core::CoreAuthModel> CrmModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    for (const QString &code : crmPermissionCodes())
        entries.append(core::CoreAuthModel(code));
    return entries;
}

QList<core::CoreAuthModel> CrmModule::staffAuthorizations() const
{
    core::CoreAuthModel::Options options;
    // The representative's branch panel belongs to a later version.
    options.getUserAuthPage = [](core::Context, const core::ServerRecord &, bool) -> QWidget * {
        return shell::notBuiltPanel(QStringLiteral("TemsilciRoleFix"));
    };
    return {core::CoreAuthModel(kRepresentativeRole, options)};
}

QList<core::AppModuleAppBarButonModel> CrmModule::appBarItems() const
{
    return {{.key = QString(),
             .builder = [](core::Context context) -> QWidget * {
                 return new ReminderBell(core::AppContext::instance().accountNotifier, context);
             },
             .isHide = [] { return false; }}};
}

QCoro::Task<> CrmModule::startUpFunctionSync(core::Context context, core::RestResult session)
{
    Q_UNUSED(context)
    const QJsonValue count = session.result.toObject().value(kReminderCountKey);
    if (count.isUndefined() || count.isNull()) {
        core::AppContext::instance().accountNotifier.setHaritlatmaSayisi(0);
        co_return;
    }
    const double value = count.toDouble();
    if (!count.isDouble() || value != double(qint64(value)) || value > INT_MAX || value < INT_MIN)
        throw std::invalid_argument("hatirlatmaSayisi is not a whole number");
    core::AppContext::instance().accountNotifier.setHaritlatmaSayisi(int(value));
}

} // namespace crm
