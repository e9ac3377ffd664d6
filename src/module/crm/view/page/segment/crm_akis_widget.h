#pragma once

// The preview of a flow: the question at the current place with one button per answer (by
// order number); an answer moves on to its follow-up question, and an answer without one ends
// the run ("Strateji akışı tamamlandı", "Baştan Başla" starts again at the first root question).
// Nothing is recorded. The widgets are kept and filled anew at every step.

#include "module/crm/controller/segment/crm_akis_controller.h"

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace crm {

class CrmAkisWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit CrmAkisWidget(QList<CrmAkisItemModel> items, QWidget *parent = nullptr);

    //! The answer chosen last; none at the start.
    const std::optional<QString> &position() const { return m_position; }
    //! The answer buttons shown now, in their order.
    QList<QPushButton *> answerButtons() const;
    QLabel *questionLabel() const { return m_question; }
    bool atEnd() const;

private:
    void showStep();
    void choose(int answer);

    CrmAkisController m_controller;
    std::optional<QString> m_position;
    QList<CrmAkisItemModel> m_answers;
    QWidget *m_questionView;
    QLabel *m_question;
    QVBoxLayout *m_answerColumn;
    QList<QPushButton *> m_buttons;
    QWidget *m_endView;
};

} // namespace crm
