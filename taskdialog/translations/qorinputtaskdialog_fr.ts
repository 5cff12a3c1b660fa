<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>Impossible d'allouer la mémoire pour l'image</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>Impossible de créer le flux de l'image</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>Le flux d'image créé est vide</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>Impossible de charger l'image. Format non valide</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>Impossible de charger l'image</translation>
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
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Réessayer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>Masquer les détails</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Afficher les détails</translation>
    </message>
</context>
</TS>
