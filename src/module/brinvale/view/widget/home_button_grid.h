#pragma once

#include "module/brinvale/view/widget/home_button_model.h"
#include "page/manager.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace brinvale {

class ColorPickerDialog;
class HomeButtonEditList;
class HomeButtonPager;
class IconPickerDialog;
class UserApi;

//! The customisable grid of shortcut buttons of the home page: one button per named route of
//! the registry, nine to a page, with a search and an edit mode that reorders, hides, recolours
//! and re-icons them. The arrangement comes with the session (`AccountModel::vexaHomeButtons`)
//! and is saved on the server when edit mode is left.
class HomeButtonGrid : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit HomeButtonGrid(QWidget *parent = nullptr);
    ~HomeButtonGrid() override;

    //! Every button, in display order, visible and hidden alike.
    const HomeGridButtons &allButtons() const { return m_all; }
    //! What the normal view shows now.
    const HomeGridButtons &shownButtons() const { return m_shown; }
    //! What edit mode lists now.
    HomeGridButtons editList() const;
    bool isEditMode() const { return m_editMode; }
    bool isSaving() const { return m_saving; }

    //! Moves one button in edit mode (a drag from tile `oldIndex` to slot `newIndex`).
    void reorder(int oldIndex, int newIndex);
    //! Flips the visibility of the button with `code`.
    void toggleVisible(const QString &code);
    //! Makes every button visible (true) or hidden (false).
    void setAllVisible(bool visible);
    //! Enters edit mode, or leaves it and saves.
    void toggleEditMode();
    //! Opens the pickers for the button with `code`; null when there is no such button.
    IconPickerDialog *showIconPicker(const QString &code);
    ColorPickerDialog *showColorPicker(const QString &code);
    //! Opens the named page of the button with `code`, as a tap does.
    void openButton(const QString &code);

    QLineEdit *searchField() const { return m_search; }
    QAbstractButton *editButton() const { return m_editButton; }
    QAbstractButton *saveButton() const { return m_saveButton; }
    //! Null until edit mode is first entered; the same for the edit list.
    QAbstractButton *showAllButton() const { return m_showAll; }
    QAbstractButton *hideAllButton() const { return m_hideAll; }
    //! The normal view's pager and the edit list, for tests and screenshots.
    HomeButtonPager *pager() const { return m_pager; }
    HomeButtonEditList *editView() const { return m_editList; }
    //! The "sonuc_bulunamadi" notice of the normal view.
    QLabel *emptyNotice() const { return m_empty; }

signals:
    //! A save finished (successfully or not).
    void saveFinished(bool success);

private:
    void applyFilter();
    void replaceButton(const QString &code, const HomeGridButton::Changes &changes);
    void refreshViews();
    void refreshTopBar();
    void buildEditPages();
    QCoro::Task<> saveItems();

    HomeGridButtons m_all;
    HomeGridButtons m_shown;
    bool m_editMode = false;
    bool m_saving = false;
    std::shared_ptr<UserApi> m_api;

    QLineEdit *m_search = nullptr;
    QToolButton *m_editButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_normalPage = nullptr;
    HomeButtonPager *m_pager = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_editPage = nullptr;
    QPushButton *m_showAll = nullptr;
    QPushButton *m_hideAll = nullptr;
    HomeButtonEditList *m_editList = nullptr;
    QWidget *m_progress = nullptr;
};

} // namespace brinvale
