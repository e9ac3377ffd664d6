#pragma once

// Completing a plan (an end measurement of the member, a score in half stars, a message; the
// end weight comes from the measurement) and moving its start date. A failed preparation shows
// its message; a reply that arrives after the dialog closed changes nothing else.

#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/view/page/plan_dialog_base.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace widget {
class TextController;
}

namespace diyetisyen {

class PlanTamamlaDialog final : public PlanDialog
{
    Q_OBJECT
public:
    //! `context` is the page the measurement form opens from.
    PlanTamamlaDialog(QWidget *window, QJsonObject plan, QWidget *context = nullptr);
    QCoro::Task<> prepare();
    void tapStar(int k);
    std::optional<double> score() const { return m_score; }
    void chooseOlcum(int index);
    const QList<QJsonObject> &offered() const { return m_offered; }
    QLineEdit *weightField() const { return m_weight; }
    QPlainTextEdit *messageField() const { return m_message; }
    QToolButton *addOlcumButton() const { return m_addOlcum; }
    QLabel *scoreLabel() const { return m_scoreLabel; }
    QCoro::Task<> addOlcum();
    QCoro::Task<> complete();

private:
    void refresh();

    DiyetisyenProfilPlanApi m_api;
    QJsonObject m_plan;
    QPointer<QWidget> m_context;
    QList<QJsonObject> m_offered;
    std::optional<QJsonObject> m_chosen;
    std::optional<double> m_score;
    QList<QToolButton *> m_stars;
    QLabel *m_scoreLabel;
    QPlainTextEdit *m_message;
    QComboBox *m_olcum;
    QToolButton *m_addOlcum;
    QLineEdit *m_weight;
};

class PlanBaslamaDialog final : public PlanDialog
{
    Q_OBJECT
public:
    PlanBaslamaDialog(QWidget *window, QJsonObject plan);
    widget::TextController *date() const { return m_date; }
    QCoro::Task<> save();

private:
    DiyetisyenProfilPlanApi m_api;
    QJsonObject m_plan;
    widget::TextController *m_date;
};

} // namespace diyetisyen
