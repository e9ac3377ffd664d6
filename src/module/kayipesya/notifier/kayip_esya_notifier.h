#pragma once

// `KayipEsyaNotifier`: the form of one lost-property notice and a paged list of notices. It
// checks the form, sends an addition or an update and then reloads the first page. A write the
// server stored is told as stored even when the reload after it fails: that failure is told as
// the list's problem, so nobody adds the notice a second time. Its toasts show only while a
// context is attached.

#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"
#include "module/kayipesya/api/kayip_esya_api.h"
#include "module/kayipesya/model/kayip_esya_rules.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class QWidget;

namespace kayipesya {

class KayipEsyaNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! A page of the list.
    static constexpr int kPageSize = 10;

    explicit KayipEsyaNotifier(QObject *parent = nullptr);

    //! The widget the toasts are shown over; none are shown before it is set.
    void setContext(QWidget *context);

    QList<widget::SDropDownModel> ilanTipleri() const { return kayipesya::ilanTipleri(); }
    //! The branch choices of the branch list (`kayipesya::subeler`).
    QList<widget::SDropDownModel> subeler() const { return kayipesya::subeler(m_branches); }
    //! The branch list: the window's branches when it has them.
    void setBranches(QList<core::ServerRecord> branches) { m_branches = std::move(branches); }

    const QString &description() const { return m_form.description; }
    const QString &teslimAlanKisiAdi() const { return m_form.teslimAlanKisiAdi; }
    const QString &teslimNotu() const { return m_form.teslimNotu; }
    void setDescription(const QString &text);
    void setTeslimAlanKisiAdi(const QString &text) { m_form.teslimAlanKisiAdi = text; }
    void setTeslimNotu(const QString &text) { m_form.teslimNotu = text; }
    const std::optional<QString> &selectedType() const { return m_type; }
    const std::optional<QString> &selectedBranch() const { return m_form.branchId; }
    const std::optional<QString> &dosyaId() const { return m_form.dosyaId; }
    //! Stores the chosen type (none: cleared) and notifies.
    void selectType(std::optional<QString> type);
    //! Stores the chosen branch and notifies.
    void selectBranch(std::optional<QString> branchId);
    //! The stored file the notice shows (none: no file).
    void setDosyaId(std::optional<QString> id);

    bool isFormValid() const { return kayipesya::isFormValid(m_type, m_form.description); }
    //! The description's translated error; none when it passes.
    static std::optional<QString> validateDescription(const QString &text);

    void fillFormForEdit(const QJsonObject &notice);
    void clearForm();

    const QList<QJsonObject> &ilanlar() const { return m_ilanlar; }
    int pageCounter() const { return m_page; }
    //! Loads the next page (the first replaces the list); false when it failed, which is told.
    QCoro::Task<bool> init();
    //! Forgets the loaded notices and loads the first page again.
    QCoro::Task<bool> refresh();

    //! Adds the form's notice; false (nothing sent) for a form that does not pass.
    QCoro::Task<bool> ilanEkle();
    //! Changes notice `id` with the form's type, description and file and the given branch
    //! ("hepsi" or none: no branch), receiver and note (blank: none).
    QCoro::Task<bool> ilanGuncelle(std::optional<QString> branch, QString id,
                                   QString teslimAlanKisiAdi, QString teslimNotu);

private:
    void showMessage(const QString &text, bool success);
    QCoro::Task<> reloadAfterWrite();

    KayipEsyaApi m_api;
    core::LatestRequest m_loads;
    QPointer<QWidget> m_context;
    IlanForm m_form;
    std::optional<QString> m_type;
    QList<core::ServerRecord> m_branches;
    QList<QJsonObject> m_ilanlar;
    int m_page = 0;
};

} // namespace kayipesya
