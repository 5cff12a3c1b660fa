<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he_IL">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>לא ניתן להקצות זיכרון לתמונה</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>לא ניתן ליצור זרם תמונה</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>זרם התמונה שנוצר ריק</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>לא ניתן לטעון את התמונה. תבנית לא חוקית</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>לא ניתן לטעון את התמונה</translation>
    </message>
</context>
<context>
    <name>TCustomQorTaskDialog</name>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;כן</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;לא</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;נסה שוב</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;סגור</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>הסתר פרטים</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>הצג פרטים</translation>
    </message>
</context>
</TS>
