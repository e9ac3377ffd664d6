#pragma once

// `BesinEklePage`: the food form, for a new food or a stored one. Blocks of a scrolling form:
// basic data, five tag groups, the nutrients per 100 g, vitamins, minerals, allergens and
// portions, and the save button. A food of the system catalogue is shown read-only under a
// warning. A failed preparation shows its error with a retry instead of a form that could not
// be saved.

#include "core/model/server_record.h"
#include "module/diyetisyen/view/page/besin_ekle_dialogs.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class FlowLayout;
class SCheckbox;
class SParseDropDown;
class STextInput;
} // namespace widget

namespace diyetisyen {

class BesinChipGroup;
class BesinEkleDialog;
class BesinEkleNotifier;

class BesinEklePage final : public QWidget
{
    Q_OBJECT
public:
    //! A stored food to show, or none with the category to preselect for a new one.
    BesinEklePage(std::optional<core::ServerRecord> duzenlenenBesin,
                  std::optional<QString> onSeciliKategoriId, QWidget *parent = nullptr);
    //! Takes over `state` (a test's, with its own calls) and starts it.
    BesinEklePage(BesinEkleNotifier *state, std::optional<core::ServerRecord> duzenlenenBesin,
                  std::optional<QString> onSeciliKategoriId, QWidget *parent = nullptr);
    ~BesinEklePage() override;

    BesinEkleNotifier &state() const { return *m_state; }

    // What the user sees, for tests.
    QProgressBar *progressBar() const { return m_progress; }
    QWidget *form() const { return m_form; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    QWidget *systemWarning() const { return m_warning; }
    QWidget *saveButton() const { return m_save; }
    QWidget *vitaminButton() const { return m_vitaminButton; }
    QWidget *portionButton() const { return m_portionButton; }
    //! The chip group of a tag block: "cuisine", "diet", "goal", "meal", "health", "allergen".
    BesinChipGroup *chipGroup(const QString &name) const;
    //! The texts of the vitamin, mineral and portion entries shown now.
    QStringList vitaminChipTexts() const;
    QStringList mineralChipTexts() const;
    QStringList portionTexts() const;
    widget::STextInput *nutrientInput(const QString &labelKey) const;
    //! The dialog open now.
    BesinEkleDialog *openDialog() const { return m_dialog; }

    //! What the save button does: checks, sends, tells and closes on success.
    QCoro::Task<> kaydet();
    //! Opens the portion, vitamin or mineral dialog.
    QCoro::Task<> showDialog(int kind);

private:
    void start(std::optional<core::ServerRecord> food, std::optional<QString> category);
    void stateChanged();
    void buildForm();
    void refreshForm();
    void refreshAmounts();
    void refreshPortions();
    QWidget *section(const QString &icon, const QString &title, const QString &description,
                     QWidget *content);
    QWidget *chipSection(const QString &name, const QString &icon, const QString &title,
                         const QString &description, bool warning);
    QWidget *nutrientGrid(int from, int to);

    BesinEkleNotifier *m_state;
    QVBoxLayout *m_layout = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QWidget *m_warning = nullptr;
    QWidget *m_save = nullptr;
    QWidget *m_vitaminButton = nullptr;
    QWidget *m_mineralButton = nullptr;
    QWidget *m_portionButton = nullptr;
    widget::SParseDropDown *m_kategori = nullptr;
    widget::SCheckbox *m_diet = nullptr;
    QList<QPair<QString, BesinChipGroup *>> m_groups;
    QList<QPair<QString, widget::STextInput *>> m_nutrients;
    QWidget *m_vitamins = nullptr;
    QWidget *m_minerals = nullptr;
    QWidget *m_portions = nullptr;
    QPointer<BesinEkleDialog> m_dialog;
    bool m_saving = false;
};

} // namespace diyetisyen
