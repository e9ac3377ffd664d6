/*
 * Fits the shared edit form to a routine class: it supplies the calls that fetch and save the
 * class and adds the active tick box above the form's own fields. The class's paused state is held
 * in m_onPause, filled from the record, changed by the tick box and sent along with the form's
 * values on saving.
 */
#include "module/tavelo/view/page/rutin/rutin_ders_duzenle.h"

#include "core/i18n/lang.h"
#include "module/tavelo/model/seans_rules.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace tavelo {

RutinDersDuzenle::RutinDersDuzenle(QString dersId, QWidget *parent)
    : DetailsEditForm(QStringLiteral("rutinDersDuzenle"), QStringLiteral("customerLimit"),
                      QStringLiteral("ucretsizSeans"), parent)
    , m_dersId(std::move(dersId))
{
    // Called here and not by the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    start();
}

std::function<QCoro::Task<core::RestResult>()> RutinDersDuzenle::prepareCall()
{
    TaveloApi *api = &m_api;
    return [api, id = m_dersId] { return api->rutinDersGuncellemeHazirla(id); };
}

std::function<QCoro::Task<core::RestResult>()> RutinDersDuzenle::saveCall(const Values &v)
{
    TaveloApi *api = &m_api;
    const RutinDersUpdate values{v.title,    v.description, v.coachId, v.studioId,  v.isFree,
                                 v.hizmetId, v.userLimit,   m_onPause, v.kategoriId};
    // The values are a snapshot; the api is a pointer into this page, so the page has to outlive
    // the call.
    return [api, id = m_dersId, values] { return api->rutinDersGuncelle(id, values); };
}

void RutinDersDuzenle::readRecord(const QJsonObject &ders)
{
    m_onPause = flagSet(ders, QStringLiteral("onPause"));
}

void RutinDersDuzenle::addLeadingControls(QVBoxLayout *layout, QWidget *parent)
{
    auto *active = new QCheckBox(core::Lang::txt(QStringLiteral("ders_durumu")), parent);
    active->setObjectName(QStringLiteral("ders_durumu"));
    active->setChecked(!m_onPause);
    // Connected after setChecked, so the initial tick does not count as a change; m_onPause must
    // already come from the record.
    connect(active, &QCheckBox::toggled, this, [this](bool on) { setActive(on); });
    layout->addWidget(active);
}

QWidget *createRutinDersDuzenlePage(const QString &dersId)
{
    return new RutinDersDuzenle(dersId);
}

QCoro::Task<QVariant> openRutinDersDuzenleDialog(QWidget *context, QString dersId)
{
    core::DialogOptions options;
    options.title = core::Lang::txt(QStringLiteral("rutin_ders_duzenle"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("edit"), Qt::white, 24);
    // The page scrolls in the dialog's body, as its long column needs.
    options.scrollable = true;
    return core::Manager::openDialog(
        [dersId](core::Context, core::DialogRefresh) { return createRutinDersDuzenlePage(dersId); },
        context, options);
}

} // namespace tavelo
