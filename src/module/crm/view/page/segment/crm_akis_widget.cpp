/*
 * Walks the user through a flow one step at a time. The place in the flow is `m_position`, the id
 * of the answer chosen last: `choose` and the restart button change it and then call `showStep`,
 * which asks the controller for the question there and refills the widgets. Of the two views one
 * is shown at a time, the question with its answers or, when no question follows, the end view.
 */
#include "module/crm/view/page/segment/crm_akis_widget.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

CrmAkisWidget::CrmAkisWidget(QList<CrmAkisItemModel> items, QWidget *parent)
    : QWidget(parent)
    , m_controller(std::move(items))
    , m_questionView(new QWidget(this))
    , m_question(new QLabel(m_questionView))
    , m_answerColumn(new QVBoxLayout)
    , m_endView(new QWidget(this))
{
    setObjectName(QStringLiteral("crmAkisWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_questionView);
    layout->addWidget(m_endView);
    layout->addStretch(1);

    auto *questionColumn = new QVBoxLayout(m_questionView);
    m_question->setObjectName(QStringLiteral("akisOnizlemeSoru"));
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignCenter);
    QFont big = m_question->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    m_question->setFont(big);
    questionColumn->addWidget(m_question);
    questionColumn->addSpacing(16);
    questionColumn->addLayout(m_answerColumn);

    auto *endColumn = new QVBoxLayout(m_endView);
    auto *check = new QLabel(m_endView);
    check->setPixmap(
        tmpl::MaterialIcon::pixmap(QStringLiteral("check_circle"), QColor(0x2e, 0x7d, 0x32), 72));
    check->setAlignment(Qt::AlignCenter);
    auto *done = new QLabel(Lang::txt(QStringLiteral("strateji_akisi_tamamlandi")), m_endView);
    done->setObjectName(QStringLiteral("akisOnizlemeBitti"));
    done->setFont(big);
    done->setAlignment(Qt::AlignCenter);
    auto *restart = new QPushButton(Lang::txt(QStringLiteral("bastan_basla")), m_endView);
    restart->setObjectName(QStringLiteral("akisOnizlemeBastan"));
    connect(restart, &QPushButton::clicked, this, [this] {
        m_position.reset();
        showStep();
    });
    endColumn->addWidget(check);
    endColumn->addWidget(done);
    endColumn->addWidget(restart, 0, Qt::AlignCenter);
    // This comes last because it fills the label and the answer column set up above; it also sets
    // the hidden flags that `atEnd` reads.
    showStep();
}

// The button list never shrinks, so after a step with more answers it is longer than `m_answers`;
// only its leading part is in use.
QList<QPushButton *> CrmAkisWidget::answerButtons() const
{
    QList<QPushButton *> shown;
    for (int i = 0; i < m_answers.size(); ++i)
        shown.append(m_buttons.at(i));
    return atEnd() ? QList<QPushButton *>() : shown;
}

// Reads the hidden flag rather than `isVisible`, which would be false for as long as the preview
// itself is not on screen.
bool CrmAkisWidget::atEnd() const
{
    return !m_endView->isHidden();
}

void CrmAkisWidget::showStep()
{
    const std::optional<CrmAkisItemModel> question = m_controller.getQuestion(m_position);
    m_questionView->setHidden(!question);
    m_endView->setHidden(bool(question));
    m_answers = question ? m_controller.getAnswers(question->objectId) : QList<CrmAkisItemModel>();
    m_question->setText(question ? question->questionText.value_or(QString()) : QString());
    // The buttons stay; the ones a step needs are filled, the rest hidden.
    while (m_buttons.size() < m_answers.size()) {
        const int slot = int(m_buttons.size());
        auto *button = new QPushButton(m_questionView);
        button->setObjectName(QStringLiteral("akisOnizlemeCevap"));
        button->setMinimumHeight(40);
        // The button is bound to its slot, not to an answer, so a reused button picks whatever
        // answer `m_answers` holds at that slot when it is pressed.
        connect(button, &QPushButton::clicked, this, [this, slot] { choose(slot); });
        m_answerColumn->addWidget(button);
        m_buttons.append(button);
    }
    // When a step with three answers is followed by one with two, buttons 0 and 1 get new texts
    // and button 2 is hidden.
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool used = i < m_answers.size();
        m_buttons.at(i)->setVisible(used);
        if (used)
            m_buttons.at(i)->setText(m_answers.at(i).answerText.value_or(QString()));
    }
}

void CrmAkisWidget::choose(int answer)
{
    if (answer < 0 || answer >= m_answers.size())
        return;
    // The id is copied out first, since `showStep` replaces `m_answers`.
    m_position = m_answers.at(answer).objectId;
    showStep();
}

} // namespace crm
