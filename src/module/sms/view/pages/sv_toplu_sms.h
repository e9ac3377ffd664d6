#pragma once

// Bulk SMS: the audience described by filters, the message written under its counter, the
// matching members prepared by the server (credit, SMS per message, SMS to be used, recipients)
// and thinned out by hand in the recipients dialog, then sent once.

#include "core/model/server_record.h"
#include "module/notification/public/bulk_audience.h"
#include "module/sms/api/sv_sms_api.h"
#include "page/manager.h"
#include "widget/dialog/template_dialogs.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace widget {
class TextController;
} // namespace widget

namespace sms {

class SmsCounterPanel;

//! The filters of the bulk SMS page as the operator set them, hidden ones included, with the
//! page's rules on which panels show.
struct TopluSmsSecim : notification::BulkAudience
{
    //! The profession, member group, package and status panels show for members, not for
    //! leads only.
    bool memberPanelsShown() const { return !sadecePotansiyel; }
    //! The ending filter shows under "aktif", the ended filter under "pasif".
    bool azalanShown() const;
    bool bitenGunShown() const;
};

//! The filters the preparation sends for `secim` and the message (trimmed here). A value the
//! page does not show goes as not chosen (null, false, an empty list or text), whatever it held
//! before it was hidden, so nothing unseen narrows the audience: a profession chosen before
//! "sadece_potansiyeller" was ticked, packages while the leads-only flag is on or the package
//! filter off, branches while the branch filter is off, the ending filter's days once the
//! status moved away from "aktif".
TopluSmsFiltre gonderimFiltresi(const TopluSmsSecim &secim, const QString &message);

//! The text of the success toast: the completion text, a line break, the number, a space and
//! the sent-to text.
QString smsGonderimTamamlandiText(int count);

//! What a send reached: the numbers sent to, those the server skipped as blacklisted and those
//! the client left out before sending (spreadsheet cells that are no mobile number).
struct SmsGonderimSonucu
{
    int gonderilen = 0;
    int karaListede = 0;
    int gecersiz = 0;
};
//! The send's answer read: its "aliciSayisi" and "karaListedeAtlanan"; `istenen` (the numbers
//! sent for) stands in when the answer names no count.
SmsGonderimSonucu smsGonderimSonucu(const QJsonObject &result, int istenen, int gecersiz = 0);
//! The question before a send: "toplu_sms_gonderilsin_mi" over what the send takes, in the
//! words of the dialog's tiles, one "caption: figure" line each: the recipients
//! ("alici_sayisi"), the SMS it uses ("kullanilacak_sms") and the allowance ("sms_hakki").
widget::ConfirmOptions smsGonderimOnayi(qint64 alici, qint64 kullanilacak, qint64 hak);
//! The success toast of `sonuc`: the count sent to, then a line for each kind of number that
//! was skipped, with its count and why.
QString smsGonderimTamamlandiText(const SmsGonderimSonucu &sonuc);

//! The bulk SMS page (`SvTopluSms`). It takes the branch list once, loads the choices and the
//! opt-out values, and rebuilds only its filter panels on a change; the message and the day
//! fields are built once. Object names: the prepare button "topluSmsHazirla"; in the recipients
//! dialog the tiles "smsHakki", "mesajBoyutu", "kullanilacakSms", "aliciSayisi", the list
//! "topluSmsAlicilar" (a QListView, one painted row per member), the send button
//! "topluSmsGonder" and the error "topluSmsHata".
class SvTopluSms final : public QWidget,
                         public core::Manager,
                         public notification::BulkAudienceEditor
{
    Q_OBJECT
public:
    //! `branches` is the branch list the page offers (the window's list when created).
    explicit SvTopluSms(QList<core::ServerRecord> branches, QWidget *parent = nullptr);
    ~SvTopluSms() override;

    bool isLoading() const { return m_loading; }
    const TopluSmsSecim &secim() const { return m_secim; }
    widget::TextController *messageController() const { return m_message; }
    SmsCounterPanel *counterPanel() const { return m_panel; }

    //! Opens the recipients dialog, as "hazirla" does; completes when it closes.
    QCoro::Task<> openRecipients();

protected:
    notification::BulkAudience &audience() override { return m_secim; }
    void composeFilters(QVBoxLayout *column) override;

private:
    static QCoro::Task<> loadChoices(QPointer<SvTopluSms> self);
    void buildEditor();

    TopluSmsSecim m_secim;
    bool m_loading = true;
    QString m_redSmsKod;
    QString m_redSmsNumara;

    widget::TextController *m_message;

    QVBoxLayout *m_root = nullptr;
    QWidget *m_spinner = nullptr;
    SmsCounterPanel *m_panel = nullptr;
};

//! The page for the window's branch list.
QWidget *createTopluSmsPage(QWidget *parent = nullptr);

} // namespace sms
