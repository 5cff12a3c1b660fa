<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>Não foi possível alocar memória para a imagem</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>Não foi possível criar o fluxo da imagem</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>O fluxo de imagem criado está vazio</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>Não foi possível carregar a imagem. Formato inválido</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>Não foi possível carregar a imagem</translation>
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
        <translation>&amp;Sim</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Não</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Tentar novamente</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fechar</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>Ocultar detalhes</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Mostrar detalhes</translation>
    </message>
</context>
</TS>
