<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TCommandTable</name>
    <message>
        <source>空白项目</source>
        <translation>Blank Project</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>从现有 HTML 文件</source>
        <translation>From Existing HTML Files</translation>
    </message>
    <message>
        <source>来自编译的 HTML 帮助 (.CHM)</source>
        <translation>From Compiled HTML Help (.CHM)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存项目</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>项目另存为...</source>
        <translation>Save Project As...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>从其他项目导入目录...</source>
        <translation>Import Contents from Another Project...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>构建项目</source>
        <translation>Build Project</translation>
    </message>
    <message>
        <source>构建</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>HTML 帮助 (CHM)...</source>
        <translation>HTML Help (CHM)...</translation>
    </message>
    <message>
        <source>网络帮助</source>
        <translation>Web Help</translation>
    </message>
    <message>
        <source>Word 文档</source>
        <translation>Word Document</translation>
    </message>
    <message>
        <source>单个 HTML...</source>
        <translation>Single HTML...</translation>
    </message>
    <message>
        <source>单个 HTML</source>
        <translation>Single HTML</translation>
    </message>
    <message>
        <source>HTML 帮助 (CHM)</source>
        <translation>HTML Help (CHM)</translation>
    </message>
    <message>
        <source>HTML 帮助文件夹</source>
        <translation>HTML Help Folder</translation>
    </message>
    <message>
        <source>网络帮助文件夹</source>
        <translation>Web Help Folder</translation>
    </message>
    <message>
        <source>Word 文档文件夹</source>
        <translation>Word Document Folder</translation>
    </message>
    <message>
        <source>PDF 文件夹</source>
        <translation>PDF Folder</translation>
    </message>
    <message>
        <source>单个 HTML 文件夹</source>
        <translation>Single HTML Folder</translation>
    </message>
    <message>
        <source>浏览项目文件夹</source>
        <translation>Browse Project Folder</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>项目设置...</source>
        <translation>Project Settings...</translation>
    </message>
    <message>
        <source>项目设置</source>
        <translation>Project Settings</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>环境选项...</source>
        <translation>Environment Options...</translation>
    </message>
    <message>
        <source>如何使用...</source>
        <translation>How to Use...</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>完全展开</source>
        <translation>Expand All</translation>
    </message>
    <message>
        <source>完全折叠</source>
        <translation>Collapse All</translation>
    </message>
    <message>
        <source>添加新项目</source>
        <translation>Add New Item</translation>
    </message>
    <message>
        <source>删除所选</source>
        <translation>Delete Selection</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>左移</source>
        <translation>Move Left</translation>
    </message>
    <message>
        <source>右移</source>
        <translation>Move Right</translation>
    </message>
    <message>
        <source>向右移动并添加标题</source>
        <translation>Move Right and Add Heading</translation>
    </message>
    <message>
        <source>之前添加</source>
        <translation>Add Before</translation>
    </message>
    <message>
        <source>在之后添加</source>
        <translation>Add After</translation>
    </message>
    <message>
        <source>添加子级</source>
        <translation>Add Child</translation>
    </message>
    <message>
        <source>添加结尾</source>
        <translation>Add at End</translation>
    </message>
    <message>
        <source>将页面添加到目录...</source>
        <translation>Add Pages to Contents...</translation>
    </message>
    <message>
        <source>添加页面...</source>
        <translation>Add Page...</translation>
    </message>
    <message>
        <source>添加模板...</source>
        <translation>Add Template...</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>更改标题</source>
        <translation>Change Title</translation>
    </message>
    <message>
        <source>层叠</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>扩展</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>所有子项目</source>
        <translation>All Sub-items</translation>
    </message>
    <message>
        <source>一级子项</source>
        <translation>One Level of Sub-items</translation>
    </message>
    <message>
        <source>设置为默认主题</source>
        <translation>Set as Default Topic</translation>
    </message>
    <message>
        <source>使用此模板</source>
        <translation>Use This Template</translation>
    </message>
    <message>
        <source>不使用任何模板</source>
        <translation>Use No Template</translation>
    </message>
    <message>
        <source>链接到空白页</source>
        <translation>Link to Blank Page</translation>
    </message>
    <message>
        <source>链接到现有页面</source>
        <translation>Link to Existing Page</translation>
    </message>
    <message>
        <source>无链接</source>
        <translation>No Link</translation>
    </message>
    <message>
        <source>保存页面</source>
        <translation>Save Page</translation>
    </message>
    <message>
        <source>上一个主题</source>
        <translation>Previous Topic</translation>
    </message>
    <message>
        <source>下一个主题</source>
        <translation>Next Topic</translation>
    </message>
    <message>
        <source>检察文档</source>
        <translation>Check Document</translation>
    </message>
    <message>
        <source>检查所选</source>
        <translation>Check Selection</translation>
    </message>
    <message>
        <source>从光标检查</source>
        <translation>Check from Cursor</translation>
    </message>
    <message>
        <source>选项...</source>
        <translation>Options...</translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>最近的项目</source>
        <translation>Recent Projects</translation>
    </message>
    <message>
        <source>构建...</source>
        <translation>Build...</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>编译</source>
        <translation>Compile</translation>
    </message>
    <message>
        <source>浏览项目文件夹...</source>
        <translation>Browse Project Folder...</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>构建帮助文件 (F9)</source>
        <translation>Build the Help File (F9)</translation>
    </message>
</context>
<context>
    <name>TPagePanel</name>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>主题选项</source>
        <translation>Topic Options</translation>
    </message>
</context>
</TS>
