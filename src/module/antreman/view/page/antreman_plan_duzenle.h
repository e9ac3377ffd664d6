#pragma once

// `AntremanPlanDuzenle`: the page on which a trainer writes a training plan, a member's plan
// (`ProfilPlanDuzenle`) or a template (`SablonPlanDuzenle`). The title bar holds one button per
// workout day; the side column the day and plan actions; the content column the selected day's
// rows as cards in one list, reordered by dragging a card's handle. The page shows the plan's
// error or its deleted state in place of the editor, a failed row load with a retry, and every
// refusal of the server as a toast.

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace core {
class PageAppBar;
}

namespace antreman {

class PlanDuzenleNotifier;
class PlanRowDelegate;
class PlanRowList;
class PlanRowModel;
class HareketSecimWidget;

class AntremanPlanDuzenle final : public QWidget
{
    Q_OBJECT
public:
    AntremanPlanDuzenle(QString planId, QString mode, QWidget *parent = nullptr);
    ~AntremanPlanDuzenle() override;

    PlanDuzenleNotifier &state() const { return *m_state; }
    PlanRowList *rowList() const { return m_list; }
    PlanRowModel *rowModel() const { return m_model; }
    //! The face shown: "error", "deleted" or "editor".
    QString face() const;
    //! The content column's panel: the list, the empty texts or the rows' error.
    QWidget *contentPanel() const;
    QList<QPushButton *> dayButtons() const { return m_dayButtons; }
    QWidget *readOnlyBanner() const { return m_banner; }
    //! The side column's button of `key` ("grup_ekle", "plani_sil", ...); null when not shown.
    QPushButton *sideButton(const QString &key) const;
    QList<HareketSecimWidget *> addButtons() const;
    QWidget *rowsRetry() const { return m_retry; }
    QProgressBar *progressBar() const { return m_progress; }

    //! What the buttons do; the dialog each opens is returned while it is open.
    QDialog *openDayDialog(int kind);
    QDialog *openInfoDialog();
    QDialog *openRowDialog(QWidget *over, const QJsonObject &exercise, const QJsonObject &row = {});
    QCoro::Task<> deleteDay();
    QCoro::Task<> deletePlan();
    QCoro::Task<> deleteRow(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void buildBar();
    void buildSide();
    QDialog *showDialog(QDialog *dialog);

    PlanDuzenleNotifier *m_state = nullptr;
    QWidget *m_barHolder = nullptr;
    QPointer<core::PageAppBar> m_bar;
    QList<QPushButton *> m_dayButtons;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_faces = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_errorFace = nullptr;
    QWidget *m_deletedFace = nullptr;
    QWidget *m_editor = nullptr;
    QWidget *m_banner = nullptr;
    QBoxLayout *m_grid = nullptr;
    QWidget *m_side = nullptr;
    QWidget *m_sideContent = nullptr;
    QStackedWidget *m_content = nullptr;
    QWidget *m_noDay = nullptr;
    QLabel *m_noDayText = nullptr;
    QWidget *m_noRows = nullptr;
    QWidget *m_rowsPanel = nullptr;
    PlanRowList *m_list = nullptr;
    PlanRowModel *m_model = nullptr;
    PlanRowDelegate *m_delegate = nullptr;
    QWidget *m_bottomAdd = nullptr;
    QPointer<QWidget> m_rowsError;
    QPointer<QWidget> m_retry;
    QString m_builtBarKey;
};

//! The editor for a member's plan and for a template.
QWidget *ProfilPlanDuzenle(const QString &planId);
QWidget *SablonPlanDuzenle(const QString &planId);

} // namespace antreman
