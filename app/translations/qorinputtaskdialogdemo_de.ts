<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TForm1</name>
    <message>
        <source>TQorInputTaskDialog demo</source>
        <translation>TQorInputTaskDialog-Demo</translation>
    </message>
    <message>
        <source>Select input control</source>
        <translation>Eingabeelement auswählen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Eingabefeld</translation>
    </message>
    <message>
        <source>Combo editor</source>
        <translation>Kombinationsfeld mit Eingabe</translation>
    </message>
    <message>
        <source>Combo list</source>
        <translation>Auswahlliste</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Mehrzeiliges Eingabefeld</translation>
    </message>
    <message>
        <source>Date picker</source>
        <translation>Datumsauswahl</translation>
    </message>
    <message>
        <source>Custom control (spin editor)</source>
        <translation>Eigenes Steuerelement (Drehfeld)</translation>
    </message>
    <message>
        <source>Show inputdialog</source>
        <translation>Eingabedialog anzeigen</translation>
    </message>
    <message>
        <source>Preset input value:</source>
        <translation>Vorgabewert der Eingabe:</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <source>Windows Vista Input dialog</source>
        <translation>Eingabedialog im Stil von Windows Vista</translation>
    </message>
    <message>
        <source>Enter value here</source>
        <translation>Geben Sie hier einen Wert ein</translation>
    </message>
</context>
</TS>
