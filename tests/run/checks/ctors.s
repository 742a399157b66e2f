# A constructor in .ctors runs before main, through ___main.
	.text
	.globl	_main
_main:
	call	___main
	pushl	$in_main
	call	_puts
	addl	$4, %esp
	xorl	%eax, %eax
	ret

construct:
	pushl	$in_constructor
	call	_puts
	addl	$4, %esp
	ret

	.section .ctors,"w"
	.p2align 2
	.long	construct

	.section .rdata,"dr"
in_constructor:
	.asciz	"constructor"
in_main:
	.asciz	"main"
