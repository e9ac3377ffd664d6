#pragma once

// The state behind the turnstile list pages, the delete dialog and the add and edit pages: the
// club's current ("v3") turnstiles, the branches the page handed over, the add and edit forms
// and the settings form of the edit page, with the load, add, edit, delete and settings flows.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/geciskontrol/model/turnike_payloads.h"
#include "widget/dropdown/drop_down_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace geciskontrol {

//! The name, token and update token of the add form or of the edit form's basic information.
struct TurnikeTemelForm
{
    QString name;
    QString token;
    QString updateToken;

    friend bool operator==(const TurnikeTemelForm &, const TurnikeTemelForm &) = default;
};

//! `TurnikeNotifier`: turnstiles, their forms and their changes.
//!
//! Every flow reports its outcome once, as a toast over the page context (none before
//! `setContext`) and through `messageShown`. A change the server accepted answers true and
//! reloads the list; a refused one answers false, shows the server's message and leaves its form
//! as entered. The settings save keeps what the edit page's settings tab does not own: it sends
//! the settings map the form was read from with the tab's keys on top (see turnike_payloads.h).
class TurnikeNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls of the turnstile client. The four strict ones throw (or answer
    //! unsuccessfully) with the server's message on a refusal; the settings save answers the
    //! reply as received. A call left empty fails with the generic failure text.
    struct Calls
    {
        //! GET "turnikeler": the result value is the reply's "v3" list.
        std::function<QCoro::Task<core::RestResult>()> getTurnikeler{};
        //! POST "ekle"; an update token of none is sent as the empty text.
        std::function<QCoro::Task<core::RestResult>(QString name, QString token, QString branch,
                                                    std::optional<QString> updateToken)>
            turnikeEkle{};
        //! PATCH "turnike-guncelle/<id>".
        std::function<QCoro::Task<core::RestResult>(QString id, QString name, QString token,
                                                    QString branch,
                                                    std::optional<QString> updateToken)>
            turnikeGuncelle{};
        //! DELETE "turnike-sil/<id>".
        std::function<QCoro::Task<core::RestResult>(QString id)> turnikeSil{};
        //! PATCH "ayar-guncelle/<id>" with the map under "ayarlar".
        std::function<QCoro::Task<core::RestResult>(QJsonObject ayarlar, QString id)>
            turnikeAyarGuncelle{};
    };

    //! A notifier over the branch records of the branch state (read through their "objectId"
    //! and "branchName") and the given server calls. Loading until a page says otherwise.
    TurnikeNotifier(QList<core::ServerRecord> subeler, Calls calls, QObject *parent = nullptr);
    //! The same over the server's turnstile interface (`TurnstileApi`).
    explicit TurnikeNotifier(QList<core::ServerRecord> subeler, QObject *parent = nullptr);
    ~TurnikeNotifier() override;

    //! The calls of `TurnstileApi`; each call holds the client until its reply.
    static Calls serverCalls();

    //! Where toasts appear: over `context`'s window. Pages call it on every build.
    void setContext(QWidget *context);

    //! Loading flag on, one list load, loading flag off; a failure has shown its toast and
    //! is kept as `loadError`.
    QCoro::Task<> init();
    //! The same as `init`.
    QCoro::Task<> reload();
    //! One list load. True when the list was replaced; false after a failure (toast shown,
    //! the list as it was) or when a later load started meanwhile.
    QCoro::Task<bool> turnikeleriYukle();

    //! Every loaded record, removed ones included.
    int toplamTurnikeSayisi() const;
    //! Records not marked as removed ("remove" read by `getBoolValue`).
    int aktifTurnikeSayisi() const;
    //! Records with a non-empty "token" (a number counts), removed ones included.
    int tokenliTurnikeSayisi() const;

    //! The branch's name; "bilinmeyen_sube" for an empty id, an unknown one or a nameless record.
    QString getBranchName(const QString &branchId) const;
    //! One item per branch with an id, in the branch list's order.
    QList<widget::SDropDownModel> subeDropdownList() const;

    //! See the free function of the same name.
    static bool getBoolValue(const QJsonValue &value) { return geciskontrol::getBoolValue(value); }

    void setSelectedBranchIdForm(std::optional<QString> branchId);
    void setSelectedBranchIdDuzenleme(std::optional<QString> branchId);
    //! Empties the form's three texts and its branch, and notifies.
    void clearAddForm();
    void clearEditForm();

    //! Adds the turnstile of the add form, with the loading flag on throughout.
    QCoro::Task<bool> turnikeEkle();
    //! Saves the edit form's basic information of turnstile `id`.
    QCoro::Task<bool> turnikeGuncelle(QString id);
    //! Deletes turnstile `id`.
    QCoro::Task<bool> turnikeSil(QString id);
    //! Saves the settings form for turnstile `id`. A number field whose text is not a whole
    //! number (and not the stored value as read) refuses the save before anything is sent:
    //! `ayarRefusal` names the field.
    QCoro::Task<bool> turnikeAyarGuncelle(QString id);

    //! Fills the edit form from a turnstile record; the update token starts empty.
    void initializeEditForm(const QJsonObject &record);
    //! Fills the settings form from a record's "data" and keeps that map as the base of the
    //! next settings save.
    void initializeAyarForm(const QJsonObject &record);
    //! Reloads the list, then fills the settings form from the fresh copy of `record` (or from
    //! `record` itself when the load failed or the list lacks it). Settings changed since the
    //! last fill are kept: only the stored map under them is refreshed. `isAyarFormSettled`
    //! is true afterwards.
    QCoro::Task<> initWithTurnike(QJsonObject record);

    //! The settings switches; each stores the value and notifies.
    void setGunde1Gecis(bool value);
    void setKalanUyelikBilgisiGoster(bool value);
    void setUyeBorcGoster(bool value);
    void setUyeBakiyeGoster(bool value);
    void setArkaArkayaGecisEngelle(bool value);
    void setArkaArkayaGecisCikisEngelle(bool value);
    void setSifirGunEngelle(bool value);
    void setBorcGecisKisitlamasi(bool value);
    void setBorcluPersonelGecirme(bool value);
    void setKrediBorcGecisKisitlamasi(bool value);
    void setKrediBorcluPersonelGecirme(bool value);

    //! The settings texts as typed; they do not notify (the fields show them already).
    void setArkaArkayaGecisDakika(const QString &text);
    void setBorcGecisGirisLimit(const QString &text);
    void setBorcGecisCikisLimit(const QString &text);
    void setKrediBorcGecisGirisLimit(const QString &text);
    void setKrediBorcGecisCikisLimit(const QString &text);
    void setBgMedia(const QString &text);
    void setMessage(const QString &text);
    void setMessageColor(const QString &text);

    const QList<QJsonObject> &turnikeler() const { return m_turnikeler; }
    const QList<core::ServerRecord> &subeler() const { return m_subeler; }
    //! The add and edit forms; pages write the texts straight into them.
    TurnikeTemelForm &addForm() { return m_addForm; }
    const TurnikeTemelForm &addForm() const { return m_addForm; }
    TurnikeTemelForm &editForm() { return m_editForm; }
    const TurnikeTemelForm &editForm() const { return m_editForm; }
    const std::optional<QString> &selectedBranchIdForm() const { return m_selectedBranchIdForm; }
    const std::optional<QString> &selectedBranchIdDuzenleme() const
    {
        return m_selectedBranchIdDuzenleme;
    }
    const TurnikeAyarForm &ayarForm() const { return m_ayarForm; }
    //! The stored settings map the settings form was read from (after a save: the map sent).
    const QJsonObject &ayarData() const { return m_ayarData; }
    //! True once `initWithTurnike` has filled the settings form from the server's copy (or
    //! given up on it); the edit page keeps the settings tab closed until then.
    bool isAyarFormSettled() const { return m_ayarSettled; }
    //! The field that refused the last settings save; none after one that got through.
    const std::optional<AyarPayloadRefusal> &ayarRefusal() const { return m_ayarRefusal; }
    //! Why the last list load failed; none after a good one.
    const std::optional<QString> &loadError() const { return m_loadError; }

signals:
    //! A toast was shown (or would have been, without a context): its text and kind.
    void messageShown(const QString &text, bool isError);

private:
    enum class ListLoad { Loaded, Failed, Superseded };

    //! One list load; `Superseded` when the notifier went or a later load started meanwhile.
    QCoro::Task<ListLoad> loadList();
    void showError(const QString &text);
    void showSuccess(const QString &text);
    //! Stores a settings switch, marks the form as edited and notifies.
    void setAyarFlag(bool TurnikeAyarForm::*flag, bool value);
    void setAyarText(QString TurnikeAyarForm::*field, const QString &text);
    void fillAyarForm(const QJsonObject &record);

    Calls m_calls;
    QPointer<QWidget> m_context;
    QList<core::ServerRecord> m_subeler;
    QList<QJsonObject> m_turnikeler;
    TurnikeTemelForm m_addForm;
    TurnikeTemelForm m_editForm;
    std::optional<QString> m_selectedBranchIdForm;
    std::optional<QString> m_selectedBranchIdDuzenleme;
    TurnikeAyarForm m_ayarForm;
    QJsonObject m_ayarData;
    bool m_ayarEdited = false;
    bool m_ayarSettled = false;
    std::optional<AyarPayloadRefusal> m_ayarRefusal;
    std::optional<QString> m_loadError;
    core::LatestRequest m_loads;
};

} // namespace geciskontrol
