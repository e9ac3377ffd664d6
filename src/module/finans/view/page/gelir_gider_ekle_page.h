#pragma once

// The income and expense entry page (`GelirGiderEklePage`): the branch, the member (optional),
// the date, the operation type with its quick-add dialog, the amount, the payment source, the
// currency and rate, the description, the warning that the entry books no order, stock or
// accounting document, and the save button. It closes with true after a successful save.
//
// The state is GelirGiderEkleNotifier. A change of what the form holds (a load, the member, the
// type, the currency, the rate side) builds the form again; choices inside the payment-source
// selector and typing leave the form standing, so the field in use keeps its focus.

#include "module/finans/notifier/page/gelir_gider_ekle_notifier.h"
#include "module/finans/view/page/finans_pages.h"
#include "module/finans/view/widget/entry_form_frame.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

namespace widget {
class SButton;
} // namespace widget

namespace finans {

//! `GelirGiderEklePage`: see the top of this file.
class GelirGiderEklePage : public QWidget
{
    Q_OBJECT
public:
    //! `ownAppBar`: the page brings its own app bar titled "gelir_ekle" or "gider_ekle".
    explicit GelirGiderEklePage(GelirGiderType type, bool ownAppBar, QWidget *parent = nullptr);
    ~GelirGiderEklePage() override;

    GelirGiderEkleNotifier &notifier() { return *m_notifier; }

    //! The opening over `branches` and the application's branch (the factory passes the branch
    //! state; tests their own).
    QCoro::Task<> start(QList<core::ServerRecord> branches,
                        std::optional<core::ServerRecord> current);
    //! The save button: checks, the request, then the page closes with true on success; a refusal
    //! or failure is told and the form keeps its values.
    QCoro::Task<> save();
    //! The add button of the type row: the "yeni_tip" dialog. True when a type was added.
    QCoro::Task<bool> openAddTypeDialog();

    // What the user sees, for tests.
    widget::SButton *saveButton() const;
    QWidget *errorView() const;
    widget::SButton *retryButton() const;
    bool showsSpinner() const;
    //! A form row by its label key ("sube", "cari", "tarih", "islem_tipi", "meblag", "doviz",
    //! "kur", "aciklama"); null when the row is not shown.
    QWidget *row(const QString &key) const;
    //! The warning box under the form; null until the form is shown.
    QWidget *warningBox() const;

signals:
    //! An entry was saved (the page is closing).
    void saved();

private:
    struct Shape
    {
        EntryFormShape form;
        //! The branch choices arrive after the page is built, with no branch chosen yet.
        qsizetype branches = 0;
        QString member;
        QString type;
        qsizetype types = 0;
        qsizetype currencies = 0;
        bool operator==(const Shape &) const = default;
    };
    Shape currentShape() const;
    void onChanged();
    void rebuild();
    void buildForm();
    QWidget *memberControl(QWidget *parent);
    QWidget *dateControl(QWidget *parent);
    QWidget *typeControl(QWidget *parent);
    QWidget *amountControl(QWidget *parent);
    void showToast(const QString &text, bool success);

    GelirGiderEkleNotifier *m_notifier = nullptr;
    std::optional<Shape> m_shape;
    EntryFormFrame *m_frame = nullptr;
    QPointer<widget::SButton> m_save;
    QPointer<QWidget> m_warning;
};

//! The module's factory of the income and expense page: the page of `type` over the application's
//! branch state, its first load started. With `ownAppBar` it brings its own app bar.
QWidget *buildGelirGiderEklePage(GelirGiderType type, bool ownAppBar);

} // namespace finans
