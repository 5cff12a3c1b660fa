<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>Für das Bild konnte kein Speicher reserviert werden</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>Der Bilddatenstrom konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>Der erstellte Bilddatenstrom ist leer</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>Das Bild konnte nicht geladen werden. Ungültiges Format</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>Das Bild konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>TCustomQorTaskDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>Details ausblenden</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details einblenden</translation>
    </message>
</context>
</TS>
