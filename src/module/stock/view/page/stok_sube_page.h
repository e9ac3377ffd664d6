#pragma once

// `StokSube`: the branch-specific prices of one product, the "sube_ozel_fiyat" tab of the
// product detail page. It lists the product's branch prices, adds a price for a branch that has
// none yet and deletes one; users without "stock-stokSubeOzelFiyatDuzenle" see the list only.
//
// The branches offered come from the window's branch state (`branchState()`); they are read,
// never written. After a successful load the drop-down leaves out the branches that already have
// a price; after a failed one it offers every branch again (the server refuses a second price for
// one branch, and that refusal is shown). The typed price is read by `core::Money::parse`: an
// empty or unreadable text is refused beside the form, naming the field, and nothing is sent.
// Every refused or failed request is shown: a write's reason beside the form and as a notice, a
// failed load as the error with "tekrar_dene" when there are no rows to show, above the rows
// shown before otherwise.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace widget {
class BranchNotifier;
class ResponsiveTable;
class SParseDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace stock {

class StokSube : public QWidget
{
    Q_OBJECT
public:
    //! `product`: the product record (its "objectId" is used). The first load starts at once.
    explicit StokSube(QJsonObject product, QWidget *parent = nullptr);
    ~StokSube() override;

    QString productId() const { return m_productId; }
    //! True while a load, save or delete runs; no other one can start meanwhile.
    bool isLoading() const { return m_loading; }
    //! True for users who may add and delete branch prices.
    bool canEdit() const { return m_canEdit; }
    //! The rows of the last successful load ("objectId", "branchId", "branch", "branchPrice").
    const QList<QJsonObject> &rows() const { return m_rows; }
    //! The failed result of the last load; none after a successful one.
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    //! The branches the drop-down offers now (without its empty entry).
    const QList<core::ServerRecord> &branchOptions() const { return m_options; }
    //! The chosen branch's identifier, if any.
    const std::optional<QString> &selectedBranch() const { return m_selected; }

    //! Chooses a branch as the drop-down would; an identifier not offered (or none) clears it.
    void selectBranch(const std::optional<QString> &branchId);

    QProgressBar *progressBar() const { return m_progress; }
    //! The add form; null for users without the permission.
    QWidget *formPanel() const { return m_form; }
    widget::SParseDropDown *branchDropDown() const { return m_branchDrop; }
    widget::STextInput *priceInput() const { return m_priceInput; }
    QWidget *saveButton() const { return m_save; }
    //! Why the last save or delete was refused or failed; hidden when it went through.
    QLabel *messageLabel() const { return m_message; }
    //! The failed load: the error view with "tekrar_dene" while no rows are shown, else a line
    //! above the rows. Hidden after a successful load.
    QWidget *loadErrorPanel() const { return m_loadError; }
    //! The "tekrar_dene" button of a failed load; null while the last load went through.
    QWidget *retryButton() const { return m_retry; }
    widget::ResponsiveTable *table() const { return m_table; }
    //! The "no branch price" line of an empty list.
    QWidget *emptyLabel() const { return m_empty; }
    //! The delete button of the row of branch price `priceId` while that row is on screen.
    QWidget *deleteButton(const QString &priceId) const;

    //! Loads the rows again.
    QCoro::Task<> reload();
    //! What "kaydet" does.
    QCoro::Task<> save();
    //! What a row's delete button does: asks, then deletes and reloads.
    QCoro::Task<> askDelete(QJsonObject row);

private:
    void buildForm(QVBoxLayout *column);
    void buildTable(QVBoxLayout *column);
    void refresh();
    void refreshOptions();
    void refreshLoadError();
    void setLoading(bool loading);
    void showWriteFailure(const core::RestResult &result);
    void showFormError(const QString &text);
    QList<core::ServerRecord> allBranches() const;
    QString branchNameOf(const QJsonObject &row) const;
    QCoro::Task<> loadOwnBranches();

    QString m_productId;
    bool m_canEdit = false;
    bool m_loading = true;
    bool m_loadedOnce = false;
    core::LatestRequest m_loads;
    QList<QJsonObject> m_rows;
    std::optional<core::RestResult> m_loadFailure;
    QList<core::ServerRecord> m_options;
    std::optional<QString> m_selected;
    QPointer<widget::BranchNotifier> m_branches;

    QProgressBar *m_progress = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_form = nullptr;
    widget::SParseDropDown *m_branchDrop = nullptr;
    widget::TextController *m_price = nullptr;
    widget::STextInput *m_priceInput = nullptr;
    QWidget *m_save = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_loadError = nullptr;
    QVBoxLayout *m_loadErrorColumn = nullptr;
    QPointer<QWidget> m_loadErrorView;
    QPointer<QWidget> m_retry;
    widget::ResponsiveTable *m_table = nullptr;
    QWidget *m_empty = nullptr;
};

} // namespace stock
