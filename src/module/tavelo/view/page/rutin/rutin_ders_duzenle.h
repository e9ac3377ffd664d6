#pragma once

// The routine class's edit page (`RutinDersDuzenle`): its details as the session's edit form
// takes them, with the class's active state; the day, times, type and participants change
// elsewhere.

#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/view/page/seans_forms.h"

#include <QCoroTask>
#include <QVariant>

namespace tavelo {

//! "rutin_ders_duzenle": "ders_durumu" (ticked while the class is not paused), free, trainer,
//! capacity of a group class, category, service, room, title, description. Saves with
//! "rutin/guncelle" and closes its dialog with true.
class RutinDersDuzenle final : public DetailsEditForm
{
    Q_OBJECT
public:
    explicit RutinDersDuzenle(QString dersId, QWidget *parent = nullptr);

    bool onPause() const { return m_onPause; }
    void setActive(bool active) { m_onPause = !active; }

private:
    std::function<QCoro::Task<core::RestResult>()> prepareCall() override;
    std::function<QCoro::Task<core::RestResult>()> saveCall(const Values &values) override;
    QString successKey() const override { return QStringLiteral("rutin_ders_guncellendi"); }
    void readRecord(const QJsonObject &ders) override;
    void addLeadingControls(QVBoxLayout *layout, QWidget *parent) override;

    QString m_dersId;
    TaveloApi m_api;
    bool m_onPause = false;
};

QWidget *createRutinDersDuzenlePage(const QString &dersId);
//! Opens the edit page of the class in the framework dialog titled "rutin_ders_duzenle" (an
//! edit icon); completes when it closes, true after a save.
QCoro::Task<QVariant> openRutinDersDuzenleDialog(QWidget *context, QString dersId);

} // namespace tavelo
