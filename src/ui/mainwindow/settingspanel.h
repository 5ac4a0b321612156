#pragma once

#include <QObject>

class MainWindow;

// The settings frame of the main window: sound, loop interval, start with
// the computer and the data folder. It keeps nothing of its own: the
// reminder reads the live sound box and loop interval, whether saved or not,
// and every save reads the boxes afresh.
class SettingsPanel : public QObject {
    Q_OBJECT
public:
    explicit SettingsPanel(MainWindow& main);

    // The loop interval box and its label are usable only with sound on.
    void applySoundBoxState();

    void Check1_Click();
    // The settings save. Returns true when everything it is meant to store
    // was stored: false when the loop interval was refused or the settings
    // store could not be written, each after telling the user.
    bool Command3_Click();
    // The data-folder change.
    void Command4_Click();

private:
    bool store(const QString& section, const QString& key, const QString& value);

    MainWindow& main_;
};
