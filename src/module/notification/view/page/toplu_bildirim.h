#pragma once

// The bulk notification page: the audience described by filters, the notification written, the
// matching members prepared by the server and thinned out by hand in the recipients dialog, then
// sent.

#include "core/model/server_record.h"
#include "module/notification/public/bulk_notification.h"
#include "page/manager.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace widget {
class TextController;
} // namespace widget

namespace notification {

class AliciListModel;

//! The filters of the bulk page as the user set them, hidden ones included.
struct TopluBildirimFiltre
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

    //! Whether the sections of the page are shown.
    bool meslekShown() const { return !sadecePotansiyel; }
    bool paketDurumShown() const { return !sadecePotansiyel; }
    bool paketSectionShown() const { return !sadecePotansiyel && paketDurum.has_value(); }
};

//! The preparation body, keys in the wire order. A control the page does not show is sent as
//! not set (null, false, an empty list or text), whatever it held before it was hidden: a
//! profession chosen before "sadece_potansiyeller" was ticked must not narrow the audience
//! unseen. Ticked branches and packages go only while their grid is shown.
QJsonObject gonderimHazirlaBody(const TopluBildirimFiltre &filtre);

//! The text of the success toast: the completion text, a line break, the number, a space and
//! the sent-to text.
QString gonderimTamamlandiText(int count);

//! The bulk notification page (`TopluBildirim`). It takes the branch list once, loads the
//! choices, and rebuilds its filter sections on every change; nothing is asked of the server
//! until "hazirla".
class TopluBildirim final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    //! `branches` is the branch list the page offers (the window's list when created).
    TopluBildirim(QList<core::ServerRecord> branches, TopluBildirimSources sources,
                  QWidget *parent = nullptr);
    ~TopluBildirim() override;

    bool isLoading() const { return m_loading; }
    const TopluBildirimFiltre &filtre() const { return m_filtre; }
    const QList<core::ServerRecord> &meslekler() const { return m_meslekler; }
    const QList<core::ServerRecord> &gruplar() const { return m_gruplar; }
    const QList<core::ServerRecord> &paketlerListesi() const { return m_paketler; }
    widget::TextController *titleController() const { return m_title; }
    widget::TextController *messageController() const { return m_message; }
    widget::TextController *imageController() const { return m_image; }
    int characterCount() const { return m_characterCount; }

    //! The filters as the page shows them; each rebuilds the filter sections at once.
    void setSadecePotansiyel(bool on);
    void setGender(std::optional<QString> gender);
    void setMeslek(std::optional<core::ServerRecord> meslek);
    void setMusteriGrubu(std::optional<core::ServerRecord> grup);
    void setSubeFiltre(bool on);
    void tickSube(const core::ServerRecord &sube, bool ticked);
    void tickAllSubeler();
    void clearSubeler();
    void setPaketDurum(std::optional<QString> durum);
    void setAzalanFiltre(bool on);
    void setBitenGunFiltre(bool on);
    void setPaketFiltre(bool on);
    void tickPaket(const core::ServerRecord &paket, bool ticked);
    void tickAllPaketler();
    void clearPaketler();
    //! A stored file was picked: the picture field takes its "fileName".
    void pickImage(const QJsonObject &file);

    //! Opens the recipients dialog, as "hazirla" does; completes when it closes.
    QCoro::Task<> openRecipients();

private:
    static QCoro::Task<> loadChoices(QPointer<TopluBildirim> self,
                                     std::function<QCoro::Task<core::RestResult>()> hazirla);
    void buildEditor();
    void rebuildFilters();
    QWidget *buildFilters();
    void refreshCharacterCount();
    void refreshPreview();

    TopluBildirimSources m_sources;
    QList<core::ServerRecord> m_subeler;
    QList<core::ServerRecord> m_meslekler;
    QList<core::ServerRecord> m_gruplar;
    QList<core::ServerRecord> m_paketler;
    TopluBildirimFiltre m_filtre;
    bool m_loading = true;
    int m_characterCount = 0;

    widget::TextController *m_title;
    widget::TextController *m_message;
    widget::TextController *m_image;
    widget::TextController *m_azalanGun;
    widget::TextController *m_bitenGun;

    QVBoxLayout *m_root = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_filterHolder = nullptr;
    QWidget *m_filters = nullptr;
    QWidget *m_characterBox = nullptr;
    QLabel *m_characterLabel = nullptr;
    QWidget *m_previewHolder = nullptr;
    QString m_previewShown;
};

//! The page for the window's branch list, asking the server.
QWidget *createTopluBildirimPage(QWidget *parent);

} // namespace notification
