#pragma once

// The dialogs of the work on a plan's foods: the food picker (categories and search), the add
// dialog (one amount of one portion into many day-and-meal slots), the edit dialog (amount and
// portion, also of other items of the same food) and the delete dialog (also of the same food
// elsewhere). A dialog that sends ignores further taps until the reply; a refusal keeps it open
// with everything entered.

#include "core/async/latest_request.h"
#include "module/diyetisyen/api/diyetisyen_api.h"
#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/model/plan_work.h"
#include "module/diyetisyen/view/page/plan_dialog_base.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace diyetisyen {

//! The food picker: the categories as buttons, the foods of the chosen one, a search over the
//! catalogue. Of overlapping requests only the latest is shown. Ends with the chosen food.
class BesinSecDialog final : public PlanDialog
{
    Q_OBJECT
public:
    explicit BesinSecDialog(QWidget *window);
    QCoro::Task<> init();
    void chooseCategory(const QString &categoryId);
    void search(const QString &text);
    const QList<QJsonObject> &shownFoods() const { return m_shown; }
    std::optional<QJsonObject> chosen() const { return m_chosen; }
    void chooseFood(int row);
    QListWidget *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    bool isLoading() const { return m_loading; }

private:
    QCoro::Task<> loadFoods(std::function<QCoro::Task<core::RestResult>()> call, bool searching);
    void showFoods();
    void rebuildCategories();

    DiyetisyenKategoriApi m_kategoriApi;
    DiyetisyenBesinApi m_besinApi;
    core::LatestRequest m_requests;
    QList<QJsonObject> m_categories;
    QList<QJsonObject> m_categoryFoods;
    QList<QJsonObject> m_found;
    QList<QJsonObject> m_shown;
    QString m_categoryId;
    std::optional<QJsonObject> m_chosen;
    bool m_loading = false;
    QWidget *m_categoryRow;
    QLineEdit *m_search;
    QListWidget *m_list;
};

//! The portions of a food or an item ("portions": {id, name, amount}) for a chooser.
void fillPortions(QComboBox *box, const QJsonValue &portions, const QString &selectedId);

//! Puts one food into the ticked slots.
class BesinEkleSlotDialog final : public PlanDialog
{
    Q_OBJECT
public:
    BesinEkleSlotDialog(QWidget *window, QString planId, QJsonObject food,
                        QList<QJsonObject> groups, QList<QJsonObject> meals,
                        std::optional<QString> groupId, QString mealId);
    MealSelection &selection() { return m_selection; }
    QLineEdit *amountField() const { return m_amount; }
    QComboBox *portionBox() const { return m_portion; }
    QCheckBox *groupBox(const QString &groupId) const { return m_groupBoxes.value(groupId); }
    void selectAll();
    void clearAll();
    void setGroup(const QString &groupId, bool ticked);
    void setMeal(const QString &groupId, const QString &mealId, bool ticked);
    QLabel *summary() const { return m_summary; }
    QCoro::Task<> save();

private:
    void refresh();

    DiyetisyenProfilPlanApi m_api;
    QString m_planId;
    QJsonObject m_food;
    QList<QJsonObject> m_groups;
    QList<QJsonObject> m_meals;
    QStringList m_mealIds;
    MealSelection m_selection;
    QLineEdit *m_amount;
    QComboBox *m_portion;
    QHash<QString, QCheckBox *> m_groupBoxes;
    QHash<QString, QLabel *> m_groupCounts;
    QHash<QString, QList<QCheckBox *>> m_mealBoxes;
    QLabel *m_summary;
    bool m_refreshing = false;
};

//! Changes the amount and portion of an item and, when ticked, of its food elsewhere; or
//! removes them. `remove` chooses the kind.
class BesinItemDialog final : public PlanDialog
{
    Q_OBJECT
public:
    BesinItemDialog(QWidget *window, QJsonObject item, const QList<QJsonObject> &items,
                    bool remove);
    ItemChoice &choice() { return m_choice; }
    const QList<QJsonObject> &others() const { return m_others; }
    QLineEdit *amountField() const { return m_amount; }
    QComboBox *portionBox() const { return m_portion; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *note() const { return m_note; }
    QCheckBox *otherBox(int index) const { return m_otherBoxes.value(index); }
    void selectAll();
    void onlyThis();
    QCoro::Task<> save();

private:
    void refresh();

    DiyetisyenProfilPlanApi m_api;
    QJsonObject m_item;
    QList<QJsonObject> m_others;
    ItemChoice m_choice;
    bool m_remove;
    QLineEdit *m_amount = nullptr;
    QComboBox *m_portion = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_note;
    QList<QCheckBox *> m_otherBoxes;
};

} // namespace diyetisyen
