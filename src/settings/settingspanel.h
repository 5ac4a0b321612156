#pragma once

#include <QObject>

class formana;

// The settings frame of the main window: sound, loop interval, start with
// the computer and the data folder.
class SettingsPanel : public QObject {
    Q_OBJECT
public:
    explicit SettingsPanel(formana& main);

    // The loop interval box and its label are usable only with sound on.
    void applySoundBoxState();

    void Check1_Click();
    void Command3_Click();
    void Command4_Click();

private:
    formana& main_;
};
