#pragma once

// `KasGruplariPage`: the muscle groups by which the library groups exercises: the list, a new
// group, renaming and deleting one. The name is trimmed and a blank one is refused in the dialog
// before anything is sent; a refused save keeps the dialog open with the server's message. The
// list loads again after every dialog and deletion; a failed load shows its reason with
// "tekrar_dene".

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace antreman {

//! The add and rename dialog; `save` sends and closes with true on success.
class KasGrubuDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! Sends the trimmed name.
    using SaveCall = std::function<QCoro::Task<core::RestResult>(QString name)>;

    KasGrubuDialog(QWidget *window, const QString &name, bool renaming, SaveCall call);

    QLineEdit *nameInput() const { return m_name; }
    QLabel *refusalLabel() const { return m_refusal; }
    QPushButton *saveButton() const { return m_save; }
    bool isBusy() const { return m_busy; }
    QCoro::Task<> save();

private:
    SaveCall m_call;
    bool m_busy = false;
    bool m_renaming = false;
    QLineEdit *m_name = nullptr;
    QLabel *m_refusal = nullptr;
    QPushButton *m_save = nullptr;
    QProgressBar *m_progress = nullptr;
};

class KasGruplariPage final : public QWidget
{
    Q_OBJECT
public:
    explicit KasGruplariPage(QWidget *parent = nullptr);
    ~KasGruplariPage() override;

    const QList<QJsonObject> &groups() const { return m_groups; }
    bool isLoading() const { return m_loading; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    //! The open dialog, for tests.
    KasGrubuDialog *dialog() const { return m_dialog; }
    //! The last message shown in a toast, for tests.
    const QString &lastNotice() const { return m_lastNotice; }

    void reload();
    //! Opens the add dialog (`row` < 0) or the rename dialog of `row`; reloads when it closes.
    QCoro::Task<> openDialog(int row);
    //! Asks, deletes `row`, says the outcome and reloads.
    QCoro::Task<> remove(int row);

private:
    QCoro::Task<> load();
    void rebuild();

    QList<QJsonObject> m_groups;
    bool m_loading = true;
    core::LatestRequest m_loads;
    QString m_lastNotice;
    QString m_failure;
    QProgressBar *m_progress = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QPointer<KasGrubuDialog> m_dialog;
};

} // namespace antreman
