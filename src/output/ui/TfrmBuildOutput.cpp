/*
 * A top-level window kept above the others that shows build lines in a read-only, unwrapped text
 * view and keeps the same lines in m_lines for Lines. AppendOutputLine adds a line and
 * ReplaceLastLine overwrites the last one, as a progress line does; both scroll to the end and
 * repaint at once.
 */
#include "TfrmBuildOutput.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

TfrmBuildOutput::TfrmBuildOutput(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(tr("正在构建中"));
    mmOutput = new QPlainTextEdit(this);
    mmOutput->setReadOnly(true);
    mmOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnClose = new QPushButton(tr("关闭(&C)"), this);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmOutput);
    layout->addLayout(buttons);
    resize(560, 360);
}

void TfrmBuildOutput::Clear()
{
    mmOutput->clear();
    // Both are emptied together so Lines matches what is shown.
    m_lines.clear();
}

void TfrmBuildOutput::AppendOutputLine(const QString& text)
{
    m_lines.append(text);
    mmOutput->appendPlainText(text);
    mmOutput->verticalScrollBar()->setValue(mmOutput->verticalScrollBar()->maximum());
    // Paint now, but take no clicks or keys: a second build must not start
    // inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmBuildOutput::ReplaceLastLine(const QString& text)
{
    // With nothing shown yet, replacing is appending, which keeps m_lines and the view the same
    // length.
    if (m_lines.isEmpty()) {
        AppendOutputLine(text);
        return;
    }
    m_lines.last() = text;
    QTextCursor cursor = mmOutput->textCursor();
    cursor.movePosition(QTextCursor::End);
    // Selects the last block from its start to the end, so insertText replaces exactly the last
    // line.
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    mmOutput->verticalScrollBar()->setValue(mmOutput->verticalScrollBar()->maximum());
    // Painted as in AppendOutputLine, again taking no user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QStringList TfrmBuildOutput::Lines() const
{
    return m_lines;
}
