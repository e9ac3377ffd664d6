#pragma once

// The audience of a bulk page (bulk notification, bulk SMS): the filters as the operator set
// them, the filters as a preparation sends them, the lists they choose from, the changes the
// filter sections make, and the sections themselves. A page keeps its own rules on which sections
// show and in which order, and composes its filters from the sections here; every change rebuilds
// them. Also the parts both pages' editors and recipients dialogs are made of: the loading spinner,
// the prepare and send rows, the view shown while a send runs and the refusal in the dialog.

#include "core/model/server_record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QFont;
class QJsonObject;
class QLabel;
class QObject;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace widget {
class TextController;
} // namespace widget

namespace notification {

//! The filters of a bulk page as the operator set them, hidden ones included: a section that a
//! later choice hides keeps its values for when it shows again.
struct BulkAudience
{
    std::optional<QString> gender;     //!< none, "kadin" or "erkek"
    std::optional<QString> paketDurum; //!< none, "aktif" or "pasif"
    std::optional<core::ServerRecord> meslek;
    std::optional<core::ServerRecord> musteriGrubu;
    //! In the order they were ticked.
    QList<core::ServerRecord> subeler;
    QList<core::ServerRecord> paketler;
    bool sadecePotansiyel = false;
    bool subeFiltre = false;
    bool paketFiltre = false;
    bool azalanFiltre = false;
    bool bitenGunFiltre = false;
    QString azalanGunSure;
    QString bitenGunSure;
};

//! The filters as a preparation sends them. A filter the page does not show goes as not set
//! (none, false, an empty list or text), whatever it held before it was hidden, so that nothing
//! unseen narrows the audience: the profession, the member group and the status while only
//! leads are asked for ("sadece_potansiyeller"), the packages while their section does not
//! show or their filter is off, the branches while the branch filter is off, each day filter
//! once the status moved away from its own ("aktif", "pasif"). The day texts are trimmed.
struct SentAudience
{
    std::optional<QString> gender;
    bool sadecePotansiyel = false;
    bool subeFiltre = false;
    bool paketFiltre = false;
    //! objectIds.
    std::optional<QString> meslek;
    std::optional<QString> musteriGrubu;
    std::optional<QString> paketDurum;
    //! objectIds in the order ticked.
    QStringList branchList;
    QStringList paketIdList;
    bool azalanFiltre = false;
    bool bitenGunFiltre = false;
    QString azalanGunSure;
    QString bitenGunSure;
};
//! What `audience` sends; `packagesShown` tells whether the page shows its package section now
//! (the pages differ in when it shows).
SentAudience sentAudience(const BulkAudience &audience, bool packagesShown);

//! The branch list the bulk pages offer: the window's branches when the page is made.
QList<core::ServerRecord> bulkBranches();

//! The filter state of a bulk page and its changes. The page derives from it, names the state
//! it edits (its own filters type, derived from `BulkAudience`) and composes its sections; each
//! change rebuilds them at once, the old ones going the safe way (the control that asked may be
//! among them).
class BulkAudienceEditor
{
public:
    virtual ~BulkAudienceEditor();

    const QList<core::ServerRecord> &meslekler() const { return m_meslekler; }
    const QList<core::ServerRecord> &gruplar() const { return m_gruplar; }
    const QList<core::ServerRecord> &paketlerListesi() const { return m_paketler; }

    //! The filters as the page shows them; each rebuilds the filter sections at once.
    void setSadecePotansiyel(bool on);
    void setGender(std::optional<QString> gender);
    void setMeslek(std::optional<core::ServerRecord> meslek);
    void setMusteriGrubu(std::optional<core::ServerRecord> grup);
    void setSubeFiltre(bool on);
    void tickSube(const core::ServerRecord &sube, bool ticked);
    void tickAllSubeler();
    void clearSubeler();
    void setPaketFiltre(bool on);
    void tickPaket(const core::ServerRecord &paket, bool ticked);
    void tickAllPaketler();
    void clearPaketler();
    void setPaketDurum(std::optional<QString> durum);
    void setAzalanFiltre(bool on);
    void setBitenGunFiltre(bool on);

protected:
    //! `branches` is the branch list the page offers.
    explicit BulkAudienceEditor(QList<core::ServerRecord> branches);

    //! The state the changes edit.
    virtual BulkAudience &audience() = 0;
    //! Adds the page's sections to `column`, in its order.
    virtual void composeFilters(QVBoxLayout *column) = 0;

    //! Makes the two day fields' controllers (children of `owner`); their texts go to the state.
    void makeDayFields(QObject *owner);
    //! Takes "meslekler", "gruplar" and "paketler" of the preparation's choices.
    void readChoices(const QJsonObject &choices);
    //! The holder the sections are rebuilt in, under `parent`, with the first sections in it;
    //! the sections' own widget is named `filtersName`.
    QWidget *filterHolder(QWidget *parent, const QString &filtersName);
    //! Replaces the sections by newly composed ones; nothing before `filterHolder`.
    void rebuildFilters();

    //! The sections both pages start with, in order: the leads-only box, the gender, for
    //! members (not leads only) the profession and the member group, and the branches.
    void addAudienceSections(QVBoxLayout *column, QObject *guard);

    // The sections, each a framed box named as in its comment. A control reaches the editor
    // only while `guard` (the page) lives: a rebuild retires the controls.
    //! "bolumPotansiyel": the "sadece_potansiyeller" box.
    QWidget *potansiyelSection(QObject *guard);
    //! "bolumCinsiyet": "hepsi", "kadinlar", "erkekler" (boxes "cinsiyet_" and the key).
    QWidget *cinsiyetSection(QObject *guard);
    //! "bolumMeslek" and "bolumGrup": the drop-downs "meslekSecimi" and "grupSecimi".
    QWidget *meslekSection(QObject *guard);
    QWidget *grupSection(QObject *guard);
    //! "bolumSube": the "sube_filtresi" box over, while on, the grid "sube".
    QWidget *subeSection(QObject *guard);
    //! "bolumPaket": the "paket_filtresi" box over, while on, the grid "paket".
    QWidget *paketSection(QObject *guard);
    //! "bolumAbonelik": "hepsi", "aktifler", "pasifler" (boxes "durum_" and the key); under
    //! "aktif" the ending filter with its days ("azalanGunSure"), under "pasif" the ended one
    //! ("bitenGunSure").
    QWidget *abonelikSection(QObject *guard);

    QList<core::ServerRecord> m_subeler;
    QList<core::ServerRecord> m_meslekler;
    QList<core::ServerRecord> m_gruplar;
    QList<core::ServerRecord> m_paketler;

private:
    //! `apply` on the editor while `guard` lives.
    template <typename F> auto onEditor(QObject *guard, F apply);

    widget::TextController *m_azalanGun = nullptr;
    widget::TextController *m_bitenGun = nullptr;
    QWidget *m_filterHolder = nullptr;
    QWidget *m_filters = nullptr;
    QString m_filtersName;
};

//! The scrolled editor of a bulk page under `parent`: a frameless scroll area named `objectName`
//! around a column (margins 10, no spacing between the sections), given in `column`.
QScrollArea *bulkEditorScroll(QWidget *parent, const QString &objectName, QVBoxLayout **column);
//! The small spinner of the bulk pages (48 by 6).
QWidget *bulkSpinner(QWidget *parent);
//! The page's face while its choices load: the spinner in the middle.
QWidget *bulkLoadingFace(QWidget *parent);
//! The full-width "hazirla" button (named `objectName`) in its padded row.
QWidget *bulkPrepareRow(std::function<void()> onPress, const QString &objectName);
//! The dialog's footer: the "gonder" button (named `objectName`) in the middle.
QWidget *bulkSendRow(std::function<void()> onPress, const QString &objectName);
//! The dialog's body while a send runs: the spinner over "gonderiliyor..." (in `titleFont`
//! when given) and "lutfen_bekleyin...".
QWidget *bulkSendingView(const QString &objectName,
                         const std::optional<QFont> &titleFont = std::nullopt);
//! The dialog's body after a refused preparation: `text`, centred and wrapped.
QLabel *bulkRefusal(const QString &text, const QString &objectName);

} // namespace notification
