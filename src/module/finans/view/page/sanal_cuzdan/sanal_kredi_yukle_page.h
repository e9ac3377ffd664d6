#pragma once

// The wallet credit load page (`SanalKrediYuklePage`): whole credits into a member's virtual
// wallet, with the payment taken for them when "tahsil_edildi" stays ticked. The point of sale
// shows it in a dialog ("cuzdan_kredi_yukle", dialog mode: the save button in a footer under
// the scrolling form); the wallet operations page embeds it as its "kredi_yukle" view (the
// save button ends the form). A successful load closes the dialog the page stands in with true.
//
// The state is KrediEklePageNotifier, created with the page and gone with it: a page shown
// afresh starts with a new notifier and new loads. The form view is
// `sanal_cuzdan::TahsilatEklePageContent`, the wallet's own form (the collection page's form of
// the same name is another class in another namespace).

#include "core/model/server_record.h"
#include "module/finans/notifier/page/kredi_ekle_page_notifier.h"
#include "module/finans/view/widget/entry_form_frame.h"
#include "page/manager.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace widget {
class SButton;
} // namespace widget

namespace finans {

class SanalKrediYuklePage;

namespace sanal_cuzdan {

//! The credit load form over a KrediEklePageNotifier: branch, amount and its equivalent, the
//! payment tick and source, date, currency and rate, note, and the save button. A change of
//! what the form holds rebuilds it; typing only refreshes the equivalent line, so the field
//! being typed in keeps its focus.
class TahsilatEklePageContent : public QWidget
{
    Q_OBJECT
public:
    TahsilatEklePageContent(KrediEklePageNotifier *notifier, SanalKrediYuklePage *page,
                            QWidget *parent = nullptr);

    // What the user sees, for tests.
    widget::SButton *saveButton() const;
    //! The failed-load view with its retry; null unless a load failed.
    QWidget *errorView() const;
    widget::SButton *retryButton() const;
    bool showsSpinner() const;
    QLabel *equivalentLabel() const;
    //! A form row by its label key ("sube", "kredi", "tahsilat", "tarih", "doviz", "kur",
    //! "aciklama"); null when the row is not shown.
    QWidget *row(const QString &key) const;
    //! The payment-source selector; null while "tahsil_edildi" is off.
    QWidget *sourceForm() const { return m_source; }

private:
    struct Shape
    {
        EntryFormShape form;
        bool collected = true;
        bool operator==(const Shape &) const = default;
    };
    Shape currentShape() const;
    void onChanged();
    void rebuild();
    void refresh();
    void buildForm();
    QWidget *amountControl(QWidget *parent);
    QWidget *collectedControl(QWidget *parent);
    QWidget *dateControl(QWidget *parent);
    widget::SButton *makeSaveButton();

    KrediEklePageNotifier *m_notifier = nullptr;
    QPointer<SanalKrediYuklePage> m_page;
    std::optional<Shape> m_shape;
    EntryFormFrame *m_frame = nullptr;
    QPointer<widget::SButton> m_save;
    QPointer<QLabel> m_equivalent;
    QPointer<QWidget> m_source;
};

} // namespace sanal_cuzdan

//! `SanalKrediYuklePage`: see the top of this file.
class SanalKrediYuklePage : public QWidget
{
    Q_OBJECT
public:
    explicit SanalKrediYuklePage(core::ServerRecord member, bool dialogMode = false,
                                 QWidget *parent = nullptr);
    ~SanalKrediYuklePage() override;

    KrediEklePageNotifier &notifier() { return *m_notifier; }
    sanal_cuzdan::TahsilatEklePageContent *content() const { return m_content; }
    QSize sizeHint() const override;

    //! The opening load over `branches` and the application's selected branch.
    QCoro::Task<> start(QList<core::ServerRecord> branches,
                        std::optional<core::ServerRecord> current);
    //! start() with the application's branch state.
    QCoro::Task<> startWithBranchState();
    //! The save button: checks, the request, then the dialog the page stands in closes with
    //! true on success; a refusal or failure is told in a toast and the form keeps its values.
    QCoro::Task<> save();

signals:
    //! The credit was loaded (the enclosing dialog is closing).
    void loaded();

private:
    core::ServerRecord m_member;
    bool m_dialogMode = false;
    KrediEklePageNotifier *m_notifier = nullptr;
    sanal_cuzdan::TahsilatEklePageContent *m_content = nullptr;
};

//! The point of sale's credit load: the page in dialog mode in a dialog titled
//! "cuzdan_kredi_yukle" over `context`'s window. True when credit was loaded.
QCoro::Task<bool> openSanalKrediYukleDialog(QPointer<QWidget> context, core::ServerRecord member);
//! The wallet dialogs' options: the title of `titleKey` after the wallet icon, `constraints`.
core::DialogOptions walletDialogOptions(const QString &titleKey, QSize constraints);

} // namespace finans
