<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>Nie można przydzielić pamięci dla obrazu</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>Nie można utworzyć strumienia obrazu</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>Utworzony strumień obrazu jest pusty</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>Nie można wczytać obrazu. Nieprawidłowy format</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>Nie można wczytać obrazu</translation>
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
        <translation>&amp;Tak</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Ponów</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zamknij</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>Ukryj szczegóły</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Pokaż szczegóły</translation>
    </message>
</context>
</TS>
