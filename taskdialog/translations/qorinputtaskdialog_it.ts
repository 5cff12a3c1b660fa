<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>Impossibile allocare memoria per l'immagine</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>Impossibile creare il flusso dell'immagine</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>Il flusso dell'immagine creato è vuoto</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>Impossibile caricare l'immagine. Formato non valido</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>Impossibile caricare l'immagine</translation>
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
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Riprova</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>Nascondi dettagli</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Mostra dettagli</translation>
    </message>
</context>
</TS>
