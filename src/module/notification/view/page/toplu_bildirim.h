#pragma once

// The bulk notification page: the audience described by filters, the notification written, the
// matching members prepared by the server and thinned out by hand in the recipients dialog, then
// sent.

#include "core/model/server_record.h"
#include "module/notification/public/bulk_audience.h"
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

//! The filters of the bulk page as the user set them, hidden ones included, with the page's
//! rules on which sections show.
struct TopluBildirimFiltre : BulkAudience
{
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
class TopluBildirim final : public QWidget, public core::Manager, public BulkAudienceEditor
{
    Q_OBJECT
public:
    //! `branches` is the branch list the page offers (the window's list when created).
    TopluBildirim(QList<core::ServerRecord> branches, TopluBildirimSources sources,
                  QWidget *parent = nullptr);
    ~TopluBildirim() override;

    bool isLoading() const { return m_loading; }
    const TopluBildirimFiltre &filtre() const { return m_filtre; }
    widget::TextController *titleController() const { return m_title; }
    widget::TextController *messageController() const { return m_message; }
    widget::TextController *imageController() const { return m_image; }
    int characterCount() const { return m_characterCount; }

    //! A stored file was picked: the picture field takes its "fileName".
    void pickImage(const QJsonObject &file);

    //! Opens the recipients dialog, as "hazirla" does; completes when it closes.
    QCoro::Task<> openRecipients();

protected:
    BulkAudience &audience() override { return m_filtre; }
    void composeFilters(QVBoxLayout *column) override;

private:
    static QCoro::Task<> loadChoices(QPointer<TopluBildirim> self,
                                     std::function<QCoro::Task<core::RestResult>()> hazirla);
    void buildEditor();
    void refreshCharacterCount();
    void refreshPreview();

    TopluBildirimSources m_sources;
    TopluBildirimFiltre m_filtre;
    bool m_loading = true;
    int m_characterCount = 0;

    widget::TextController *m_title;
    widget::TextController *m_message;
    widget::TextController *m_image;

    QVBoxLayout *m_root = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_characterBox = nullptr;
    QLabel *m_characterLabel = nullptr;
    QWidget *m_previewHolder = nullptr;
    QString m_previewShown;
};

//! The page for the window's branch list, asking the server.
QWidget *createTopluBildirimPage(QWidget *parent);

} // namespace notification
