// The Java applet: the boxes of the applet dialog and the APPLET element they make, and the PARAM
// line of the parameter dialog. Edit Tag fills the same fields from an APPLET or a PARAM tag.
#pragma once

#include "common/HtmlDialog.h"

#include <QString>
#include <QStringList>

struct AppletFields {
    QString code;     // CODE, required
    QString height;
    QString width;
    QString alt;
    QString codebase;
    QString vspace;
    QString hspace;
    QString align;    // the chooser's entry or a tag's value it lacks; empty: none chosen
    QStringList params; // finished PARAM lines, in order
    bool operator==(const AppletFields&) const = default;
};

struct ParameterFields {
    QString name;
    QString value;
    bool operator==(const ParameterFields&) const = default;
};

// <APPLET CODE="code" CODEBASE=.. ALT=.. ALIGN=.. WIDTH=.. HEIGHT=.. VSPACE=.. HSPACE=..> and CR LF;
// values as typed, the alignment lower-cased whole in lower case (see AlignAttributeInCase). An empty
// class file is refused.
Markup BuildAppletStartTag(const AppletFields& fields, bool tagCaseUpper);
// The start tag, each parameter line followed by CR LF, and </APPLET> with no line end after it.
Markup BuildAppletElement(const AppletFields& fields, bool tagCaseUpper);

// <PARAM NAME="name" VALUE="value">, as typed; refused unless both are given.
Markup BuildParameterLine(const ParameterFields& fields, bool tagCaseUpper);
// Edit Tag's reading of an applet start tag and of a parameter tag; an absent attribute empties its box.
AppletFields AppletFieldsFromTag(const QString& tagText);
ParameterFields ParameterFieldsFromTag(const QString& tagText);

inline const QString kAppletRefusal = QStringLiteral("Please enter Applet name in the box below.");
inline const QString kParameterRefusal = QStringLiteral("Enter a parameter name and value.");
