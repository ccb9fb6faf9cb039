#pragma once

// Drives modal dialogs from Qt Test code. A modal QMessageBox or QDialog
// started by the code under test runs its own event loop; the driver polls
// for it from a timer, hands it to a callback (which checks it and closes it)
// and records whether it ever appeared.
//
//   ModalDriver driver;
//   driver.expect<QMessageBox>([](QMessageBox* box) {
//       QCOMPARE(box->text(), QString("Row must be selected for remove!"));
//       box->accept();
//   });
//   window.delLine();                 // opens the box
//   QVERIFY(driver.handled());

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalDriver
{
public:
    ModalDriver() { timer.setInterval(20); }

    // Handle the next modal widget of type T; gives up after timeoutMs.
    template <typename T>
    void expect(std::function<void(T*)> handler, int timeoutMs = 5000)
    {
        seen = false;
        waited = 0;
        QObject::disconnect(connection);
        connection = QObject::connect(&timer, &QTimer::timeout, [this, handler, timeoutMs]() {
            waited += timer.interval();
            if (T* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer.stop();
                seen = true;
                handler(w);
                // A handler that failed a check returns early: never leave
                // the dialog blocking the test.
                if (w->isVisible())
                    closeModal(w);
            } else if (waited >= timeoutMs) {
                timer.stop();
            }
        });
        timer.start();
    }

    // Click the message box button with the given role or standard button.
    void answerMessageBox(QMessageBox::StandardButton button, QString* textSeen = nullptr)
    {
        expect<QMessageBox>([button, textSeen](QMessageBox* box) {
            if (textSeen)
                *textSeen = box->text();
            if (QAbstractButton* b = box->button(button))
                b->click();
        });
    }

    // Accept Qt's own (non-native) file dialog with a file name, as a user
    // typing it would. selectFile() alone is unreliable once the edit has focus.
    static void acceptFileDialog(QFileDialog* dialog, const QString& fileName)
    {
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(fileName);
        static_cast<QDialog*>(dialog)->accept();
    }

    bool handled() const { return seen; }

    ~ModalDriver() { QObject::disconnect(connection); }

private:
    static void closeModal(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    QTimer timer;
    QMetaObject::Connection connection;
    bool seen = false;
    int waited = 0;
};
