<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>No se pudo reservar memoria para la imagen</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>No se pudo crear el flujo de la imagen</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>El flujo de imagen creado está vacío</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>No se pudo cargar la imagen. Formato no válido</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>No se pudo cargar la imagen</translation>
    </message>
</context>
<context>
    <name>TCustomQorTaskDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>Ocultar detalles</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Mostrar detalles</translation>
    </message>
</context>
</TS>
