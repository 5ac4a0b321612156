#pragma once

#include <QObject>
#include <QString>

class MainWindow;

// The note composer of the main window: the note box, the calendar, the hour
// and minute lists, the date-and-time caption and saving a task.
class ComposerPanel : public QObject {
    Q_OBJECT
public:
    explicit ComposerPanel(MainWindow& main);

    void writeDateTimeCaption();

    void Combo1_Click();
    void Combo2_Click();
    void goster1_Click();
    void Rich1_Change();
    void Command1_Click();
    void kaydet1_Click();

private:
    MainWindow& main_;
    // The note as the counter last counted it: setting the same text again
    // is no change, so the counter keeps its first caption until the note
    // really changes.
    QString countedNote_;
};
