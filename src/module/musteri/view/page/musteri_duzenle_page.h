#pragma once

// The edit form of a stored customer record.

#include "module/musteri/view/widget/customer_form_parts.h"

#include <QCoroTask>
#include <QWidget>

namespace musteri {

class EditCustumerNotifier;

//! `_MusteriDuzenleContent`: the edit form over the page's state. It can be saved only after a
//! load succeeded; a failed load shows the error with a retry. A successful save closes the page
//! without a value.
class MusteriDuzenleContent : public CustomerFormContent
{
    Q_OBJECT
public:
    explicit MusteriDuzenleContent(EditCustumerNotifier *notifier, QWidget *parent = nullptr);

protected:
    QString shapeKey() const override;
    void buildForm(QVBoxLayout *fields, QVBoxLayout *assignments) override;
    QString loadError() const override;
    void retry() override;
    bool canSave() const override;
    void save() override;

private:
    QCoro::Task<> runSave();

    EditCustumerNotifier *m_notifier;
};

//! `MusteriDuzenle`: owns the form state of the record `userId` and starts its load.
class MusteriDuzenle : public QWidget
{
    Q_OBJECT
public:
    explicit MusteriDuzenle(const QString &userId, QWidget *parent = nullptr);
    //! The form goes before the state it shows.
    ~MusteriDuzenle() override;

    EditCustumerNotifier *notifier() const { return m_notifier; }
    MusteriDuzenleContent *content() const { return m_content; }

private:
    EditCustumerNotifier *m_notifier;
    MusteriDuzenleContent *m_content;
};

} // namespace musteri
